<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da_DK">
<context>
    <name>DialogOne</name>
    <message>
        <source>danish.txt</source>
        <translation>danish.txt</translation>
    </message>
    <message>
        <source>Minidialog 1.1: Gentag</source>
        <translation>Minidialog 1.1: Gentag</translation>
    </message>
    <message>
        <source>I denne første øvelse skal du udelukkende koncentrere dig om udtale. Du skal blot gentage Joralies og Sanus sætninger præcis som de er. Du kan pege på teksterne for at se dem oversat.</source>
        <translation>I denne første øvelse skal du udelukkende koncentrere dig om udtale. Du skal blot gentage Joralies og Sanus sætninger præcis som de er. Du kan pege på teksterne for at se dem oversat.</translation>
    </message>
    <message>
        <source>Hør spørgsmålet</source>
        <translation>Hør spørgsmålet</translation>
    </message>
    <message>
        <source>Hør svaret</source>
        <translation>Hør svaret</translation>
    </message>
    <message>
        <source>Næste dialog</source>
        <translation>Næste dialog</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
</context>
<context>
    <name>DialogThree</name>
    <message>
        <source>danish.txt</source>
        <translation>danish.txt</translation>
    </message>
    <message>
        <source>Minidialog 1.3: Stil spørgsmål</source>
        <translation>Minidialog 1.3: Stil spørgsmål</translation>
    </message>
    <message>
        <source>Den sidste øvelse i denne omgang er en simpel husk/oversæt-øvelse. Koncentrer dig om at huske Joralies sætninger. Formuler dem selv højt, lyt til Joralie igen og gentag til sidst hendes sætning. Du får Sanus responser serveret som lidt memoteknisk hjælp.</source>
        <translation>Den sidste øvelse i denne omgang er en simpel husk/oversæt-øvelse. Koncentrer dig om at huske Joralies sætninger. Formuler dem selv højt, lyt til Joralie igen og gentag til sidst hendes sætning. Du får Sanus responser serveret som lidt memoteknisk hjælp.</translation>
    </message>
    <message>
        <source>Hør spørgsmålet</source>
        <translation>Hør spørgsmålet</translation>
    </message>
    <message>
        <source>Hør svaret</source>
        <translation>Hør svaret</translation>
    </message>
    <message>
        <source>Næste dialog</source>
        <translation>Næste dialog</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
</context>
<context>
    <name>DialogTwo</name>
    <message>
        <source>danish.txt</source>
        <translation>danish.txt</translation>
    </message>
    <message>
        <source>Minidialog 1.2: Giv respons</source>
        <translation>Minidialog 1.2: Giv respons</translation>
    </message>
    <message>
        <source>Anden øvelse er lidt vanskeligere, for nu er der også lidt indhold med i spillet. Du får først Joralies sætninger som du så skal give et fornuftigt respons på!</source>
        <translation>Anden øvelse er lidt vanskeligere, for nu er der også lidt indhold med i spillet. Du får først Joralies sætninger som du så skal give et fornuftigt respons på!</translation>
    </message>
    <message>
        <source>Hør spørgsmålet</source>
        <translation>Hør spørgsmålet</translation>
    </message>
    <message>
        <source>Hør svaret</source>
        <translation>Hør svaret</translation>
    </message>
    <message>
        <source>Næste dialog</source>
        <translation>Næste dialog</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
</context>
<context>
    <name>HyphenOne</name>
    <message>
        <source>Stavelsesdeling af bynavne</source>
        <translation>Stavelsesdeling af bynavne</translation>
    </message>
    <message>
        <source>Del ordet med -; brug noderne til hjælp.</source>
        <translation>Del ordet med -; brug noderne til hjælp.</translation>
    </message>
    <message>
        <source>Næste ord</source>
        <translation>Næste ord</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte er:</source>
        <translation>Det korrekte er:</translation>
    </message>
</context>
<context>
    <name>ListenFour</name>
    <message>
        <source>Lydøvelse  1.4: Skriv hvad du hørte</source>
        <translation>Lydøvelse  1.4: Skriv hvad du hørte</translation>
    </message>
    <message>
        <source>Skriv hvad du hører.</source>
        <translation>Skriv hvad du hører.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>Det korrekte ord var:</translation>
    </message>
</context>
<context>
    <name>ListenOne</name>
    <message>
        <source>Lydøvelse  1.1: En eller to konsonanter</source>
        <translation>Lydøvelse  1.1: En eller to konsonanter</translation>
    </message>
    <message>
        <source>Lyt og svar om der er to konsonanter.</source>
        <translation>Lyt og svar om der er to konsonanter.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Ikke to konsonanter</source>
        <translation>Ikke to konsonanter</translation>
    </message>
    <message>
        <source>To konsonanter</source>
        <translation>To konsonanter</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Nej, har ikke </source>
        <translation>Nej, har ikke </translation>
    </message>
    <message>
        <source>Jo, har </source>
        <translation>Jo, har </translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!
Ordet var: </source>
        <translation>Korrekt!
Ordet var: </translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
</context>
<context>
    <name>ListenThree</name>
    <message>
        <source>Lydøvelse  1.3: tt eller ts eller t</source>
        <translation>Lydøvelse  1.3: tt eller ts eller t</translation>
    </message>
    <message>
        <source>Lyt og svar om ordet indeholder &apos;tt&apos; eller &apos;ts&apos; eller kun &apos;t&apos;.</source>
        <translation>Lyt og svar om ordet indeholder &apos;tt&apos; eller &apos;ts&apos; eller kun &apos;t&apos;.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Har tt</source>
        <translation>Har tt</translation>
    </message>
    <message>
        <source>Har ts</source>
        <translation>Har ts</translation>
    </message>
    <message>
        <source>Har kun t</source>
        <translation>Har kun t</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</translation>
    </message>
    <message>
        <source>Ja, åben PDF</source>
        <translation>Ja, åben PDF</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!
Ordet var: </source>
        <translation>Korrekt!
Ordet var: </translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
</context>
<context>
    <name>ListenTwo</name>
    <message>
        <source>Lydøvelse  1.2: r eller ikke r</source>
        <translation>Lydøvelse  1.2: r eller ikke r</translation>
    </message>
    <message>
        <source>Lyt og svar om ordet indeholder &apos;r&apos; eller ej.</source>
        <translation>Lyt og svar om ordet indeholder &apos;r&apos; eller ej.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Har ikke r</source>
        <translation>Har ikke r</translation>
    </message>
    <message>
        <source>Har r</source>
        <translation>Har r</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!
Ordet var: </source>
        <translation>Korrekt!
Ordet var: </translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
</context>
<context>
    <name>PronounceOne</name>
    <message>
        <source>Udtaleøvelse 1.1: Gentag</source>
        <translation>Udtaleøvelse 1.1: Gentag</translation>
    </message>
    <message>
        <source>Lyt og gentag ordet.</source>
        <translation>Lyt og gentag ordet.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
</context>
<context>
    <name>PronounceTwo</name>
    <message>
        <source>Udtaleøvelse 1.2: Diktat</source>
        <translation>Udtaleøvelse 1.2: Diktat</translation>
    </message>
    <message>
        <source>Skriv hvad du hører.</source>
        <translation>Skriv hvad du hører.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Skriv hvad du hørte:</source>
        <translation>Skriv hvad du hørte:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</translation>
    </message>
    <message>
        <source>Ja, åben PDF</source>
        <translation>Ja, åben PDF</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>Det korrekte ord var:</translation>
    </message>
</context>
<context>
    <name>StructureOne</name>
    <message>
        <source>structure 1 ./1/</source>
        <translation>Lyt til bynavnet, og skriv det, som du hører det. Tryk på &quot;Lyt igen&quot; for at høre det en gang til.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Skriv hvad du hørte:</source>
        <translation>Skriv hvad du hørte:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Næsten korrekt.
Store og små bogstaver gælder...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>Det korrekte ord var:</translation>
    </message>
</context>
<context>
    <name>StructureThree</name>
    <message>
        <source>structure 3 ./1/</source>
        <translation>Lyt til bynavnet, og skriv ordet for en person fra byen (-miu).</translation>
    </message>
    <message>
        <source>structure 3 ./2/</source>
        <translation>Lyt til bynavnet, og skriv ordet for &quot;i byen&quot; (-mi eller -ni).</translation>
    </message>
    <message>
        <source>structure 3 ./3/</source>
        <translation>Lyt til bynavnet, og skriv ordet for &quot;til byen&quot; (-mut eller -nut).</translation>
    </message>
    <message>
        <source>structure 3.form ./1/</source>
        <translation>En person fra byen:</translation>
    </message>
    <message>
        <source>structure 3.form ./2/</source>
        <translation>I byen:</translation>
    </message>
    <message>
        <source>structure 3.form ./3/</source>
        <translation>Til byen:</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Lyt igen</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Hør den korrekte udtale</source>
        <translation>Hør den korrekte udtale</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Næsten korrekt.
Store og små bogstaver gælder...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Prøv nu selv at udtale ordet inden du hører den korrekte udtale.</source>
        <translation>Prøv nu selv at udtale ordet inden du hører den korrekte udtale.</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>Det korrekte ord var:</translation>
    </message>
</context>
<context>
    <name>StructureTwo</name>
    <message>
        <source>structure 2 ./1/</source>
        <translation>Endelsen -miu danner ordet for en person fra en by. Dan ordet for en person fra byen, og skriv det.</translation>
    </message>
    <message>
        <source>structure 2 ./2/</source>
        <translation>Endelsen -mi (efter et flertals-t: -ni) betyder &quot;i&quot;. Dan ordet for &quot;i byen&quot;, og skriv det.</translation>
    </message>
    <message>
        <source>structure 2 ./3/</source>
        <translation>Endelsen -mut (efter et flertals-t: -nut) betyder &quot;til&quot;. Dan ordet for &quot;til byen&quot;, og skriv det.</translation>
    </message>
    <message>
        <source>structure 2.form ./1/</source>
        <translation>Skriv ordet for en person fra %1:</translation>
    </message>
    <message>
        <source>structure 2.form ./2/</source>
        <translation>Skriv &quot;i %1&quot; på grønlandsk:</translation>
    </message>
    <message>
        <source>structure 2.form ./3/</source>
        <translation>Skriv &quot;til %1&quot; på grønlandsk:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Bynavn:</source>
        <translation>Bynavn:</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Næsten korrekt.
Store og små bogstaver gælder...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>Det korrekte ord var:</translation>
    </message>
</context>
<context>
    <name>TaskChooser</name>
    <message>
        <source>Velkomst ved Sanuvek Orvelund</source>
        <translation>Velkomst ved Sanuvek Orvelund</translation>
    </message>
    <message>
        <source>./1/danish/0.png</source>
        <translation>./1/danish/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 1: De &quot;sære&quot; lyd</source>
        <translation>Forelæsning 1: De &quot;sære&quot; lyd</translation>
    </message>
    <message>
        <source>Udtaleøvelse 1.1: Gentag</source>
        <translation>Udtaleøvelse 1.1: Gentag</translation>
    </message>
    <message>
        <source>Udtaleøvelse 1.2: Diktat</source>
        <translation>Udtaleøvelse 1.2: Diktat</translation>
    </message>
    <message>
        <source>Forelæsning 1 som PDF</source>
        <translation>Forelæsning 1 som PDF</translation>
    </message>
    <message>
        <source>./2/danish/0.png</source>
        <translation>./2/danish/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 2: Typiske danskerfejl</source>
        <translation>Forelæsning 2: Typiske danskerfejl</translation>
    </message>
    <message>
        <source>Lydøvelse 1.1: En eller to konsonanter</source>
        <translation>Lydøvelse 1.1: En eller to konsonanter</translation>
    </message>
    <message>
        <source>Lydøvelse 1.2: r eller ikke r</source>
        <translation>Lydøvelse 1.2: r eller ikke r</translation>
    </message>
    <message>
        <source>Lydøvelse 1.3: tt eller ts eller t</source>
        <translation>Lydøvelse 1.3: tt eller ts eller t</translation>
    </message>
    <message>
        <source>Forelæsning 2 som PDF</source>
        <translation>Forelæsning 2 som PDF</translation>
    </message>
    <message>
        <source>./3/danish/0.png</source>
        <translation>./3/danish/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 3: Tonerne og de lange ord</source>
        <translation>Forelæsning 3: Tonerne og de lange ord</translation>
    </message>
    <message>
        <source>Stavelsesdeling af bynavne</source>
        <translation>Stavelsesdeling af bynavne</translation>
    </message>
    <message>
        <source>Lydøvelse 1.4: Skriv hvad du hørte</source>
        <translation>Lydøvelse 1.4: Skriv hvad du hørte</translation>
    </message>
    <message>
        <source>Skærmtekstsøvelse 1.1: Stavelsesdeling</source>
        <translation>Skærmtekstsøvelse 1.1: Stavelsesdeling</translation>
    </message>
    <message>
        <source>Skærmtekstsøvelse 1.2: Udtale</source>
        <translation>Skærmtekstsøvelse 1.2: Udtale</translation>
    </message>
    <message>
        <source>Forelæsning 3 som PDF</source>
        <translation>Forelæsning 3 som PDF</translation>
    </message>
    <message>
        <source>./4/danish/0.png</source>
        <translation>./4/danish/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 4: Træning og opsamling</source>
        <translation>Forelæsning 4: Træning og opsamling</translation>
    </message>
    <message>
        <source>Minidialog 1.1: Gentag</source>
        <translation>Minidialog 1.1: Gentag</translation>
    </message>
    <message>
        <source>Minidialog 1.2: Giv respons</source>
        <translation>Minidialog 1.2: Giv respons</translation>
    </message>
    <message>
        <source>Minidialog 1.3: Stil spørgsmål</source>
        <translation>Minidialog 1.3: Stil spørgsmål</translation>
    </message>
    <message>
        <source>Diktat af Sanu&apos;s velkomst</source>
        <translation>Diktat af Sanu&apos;s velkomst</translation>
    </message>
    <message>
        <source>Forelæsning 4 som PDF</source>
        <translation>Forelæsning 4 som PDF</translation>
    </message>
    <message>
        <source>./5_1/danish/0.png</source>
        <translation>./5_1/danish/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 5.1: Gloserne i lektion 1</source>
        <translation>Forelæsning 5.1: Gloserne i lektion 1</translation>
    </message>
    <message>
        <source>Lyt, forstå, gentag</source>
        <translation>Lyt, forstå, gentag</translation>
    </message>
    <message>
        <source>Forelæsning 5 som PDF</source>
        <translation>Forelæsning 5 som PDF</translation>
    </message>
    <message>
        <source>./5_2/danish/0.png</source>
        <translation>./5_2/danish/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 5.2: Grammatikken i lektion 1</source>
        <translation>Forelæsning 5.2: Grammatikken i lektion 1</translation>
    </message>
    <message>
        <source>Strukturøvelse 1.1: Lydopfattelse</source>
        <translation>Strukturøvelse 1.1: Lydopfattelse</translation>
    </message>
    <message>
        <source>Strukturøvelse 1.2: Dan nye ord</source>
        <translation>Strukturøvelse 1.2: Dan nye ord</translation>
    </message>
    <message>
        <source>Strukturøvelse 1.3: Lyt, forstå, dan ord</source>
        <translation>Strukturøvelse 1.3: Lyt, forstå, dan ord</translation>
    </message>
    <message>
        <source>Strukturøvelse 2.1: Dan nye ord</source>
        <translation>Strukturøvelse 2.1: Dan nye ord</translation>
    </message>
    <message>
        <source>Strukturøvelse 2.2: Lyt, forstå, dan ord</source>
        <translation>Strukturøvelse 2.2: Lyt, forstå, dan ord</translation>
    </message>
    <message>
        <source>Strukturøvelse 3.1: Dan nye ord</source>
        <translation>Strukturøvelse 3.1: Dan nye ord</translation>
    </message>
    <message>
        <source>Strukturøvelse 3.2: Lyt, forstå, dan ord</source>
        <translation>Strukturøvelse 3.2: Lyt, forstå, dan ord</translation>
    </message>
    <message>
        <source>./images/updown.png</source>
        <translation>./images/updown.png</translation>
    </message>
    <message>
        <source>Øvelser i ordbygning:
Forstå, sammenkæd selv, oversæt</source>
        <translation>Øvelser i ordbygning:
Forstå, sammenkæd selv, oversæt</translation>
    </message>
    <message>
        <source>Ordbygning: Reception</source>
        <translation>Ordbygning: Reception</translation>
    </message>
    <message>
        <source>Ordbygning: Produktion</source>
        <translation>Ordbygning: Produktion</translation>
    </message>
    <message>
        <source>Ordbygning: Oversættelse</source>
        <translation>Ordbygning: Oversættelse</translation>
    </message>
    <message>
        <source>./images/pdf.png</source>
        <translation>./images/pdf.png</translation>
    </message>
    <message>
        <source>Appendix og andet</source>
        <translation>Appendix og andet</translation>
    </message>
    <message>
        <source>Kapitel 3 (manuskriptudgave) af
&apos;Ulmarka&apos;</source>
        <translation>Kapitel 3 (manuskriptudgave) af
&apos;Ulmarka&apos;</translation>
    </message>
    <message>
        <source>Indstikshæfte som PDF</source>
        <translation>Indstikshæfte som PDF</translation>
    </message>
    <message>
        <source>./images/english.png</source>
        <translation>./images/english.png</translation>
    </message>
    <message>
        <source>Change language to English</source>
        <translation>Change language to English</translation>
    </message>
    <message>
        <source>Kavelu</source>
        <translation>Kavelu</translation>
    </message>
    <message>
        <source>./1/danish/</source>
        <translation>./1/danish/</translation>
    </message>
    <message>
        <source>./2/danish/</source>
        <translation>./2/danish/</translation>
    </message>
    <message>
        <source>./3/danish/</source>
        <translation>./3/danish/</translation>
    </message>
    <message>
        <source>./4/danish/</source>
        <translation>./4/danish/</translation>
    </message>
    <message>
        <source>./5_1/danish/</source>
        <translation>./5_1/danish/</translation>
    </message>
    <message>
        <source>./grammatica/danish.pdf</source>
        <translation>./grammatica/danish.pdf</translation>
    </message>
    <message>
        <source>./pamphlet/danish.pdf</source>
        <translation>./pamphlet/danish.pdf</translation>
    </message>
</context>
<context>
    <name>UpdownOne</name>
    <message>
        <source>Ordbygning: Reception</source>
        <translation>Ordbygning: Reception</translation>
    </message>
    <message>
        <source>Prøv at forstå og at udtale følgende ord:</source>
        <translation>Prøv at forstå og at udtale følgende ord:</translation>
    </message>
    <message>
        <source>Vis hjælp</source>
        <translation>Vis hjælp</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
</context>
<context>
    <name>UpdownThree</name>
    <message>
        <source>Ordbygning: Oversættelse</source>
        <translation>Ordbygning: Oversættelse</translation>
    </message>
    <message>
        <source>Oversæt følgende glossering til et ord i færdig form:</source>
        <translation>Oversæt følgende glossering til et ord i færdig form:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke flere ord...vinduet lukker sig selv nu.</source>
        <translation>Der er ikke flere ord...vinduet lukker sig selv nu.</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Næsten korrekt.
Store og små bogstaver gælder...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Det korrekte færdige ord var:</source>
        <translation>Det korrekte færdige ord var:</translation>
    </message>
</context>
<context>
    <name>UpdownTwo</name>
    <message>
        <source>Ordbygning: Produktion</source>
        <translation>Ordbygning: Produktion</translation>
    </message>
    <message>
        <source>Skriv følgende ord i færdig form:</source>
        <translation>Skriv følgende ord i færdig form:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Gå til næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Næsten korrekt.
Store og små bogstaver gælder...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Det korrekte færdige ord var:</source>
        <translation>Det korrekte færdige ord var:</translation>
    </message>
</context>
<context>
    <name>WelcomeOne</name>
    <message>
        <source>Skærmtekstsøvelse 1.1: Stavelsesdeling</source>
        <translation>Skærmtekstsøvelse 1.1: Stavelsesdeling</translation>
    </message>
    <message>
        <source>Her er igen den tekst, der stod på skærmen lige efter velkomsten. Stavelsesdel den efter de tre regler, du netop har lært. Du finder facitlisten og en oversættelse i indstikshæftet, men brug den først, når du har prøvet så godt du kan selv.</source>
        <translation>Her er igen den tekst, der stod på skærmen lige efter velkomsten. Stavelsesdel den efter de tre regler, du netop har lært. Du finder facitlisten og en oversættelse i indstikshæftet, men brug den først, når du har prøvet så godt du kan selv.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Giv op...</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Korrekt!</translation>
    </message>
    <message>
        <source>Korrekt! Det var alt for denne øvelse. Vil du gå videre til næste øvelse?</source>
        <translation>Korrekt! Det var alt for denne øvelse. Vil du gå videre til næste øvelse?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Ja, næste øvelse</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Ikke korrekt.
Prøv igen...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte er:</source>
        <translation>Det korrekte er:</translation>
    </message>
</context>
<context>
    <name>WelcomeTwo</name>
    <message>
        <source>Skærmtekstsøvelse 1.2: Udtale</source>
        <translation>Skærmtekstsøvelse 1.2: Udtale</translation>
    </message>
    <message>
        <source>Læs teksten op ord for ord og væn dig til de skiftende tonehøjder. Tryk &lt;Næste ord&gt; efter hvert ord, når du føler, at din udtale er ved at være korrekt. Så får du ordet i fonetisk skrift i vores lille nodesystem, så du har noget at kontrollere din udtale på. Du finder en oversættelse i indstikshæftet.</source>
        <translation>Læs teksten op ord for ord og væn dig til de skiftende tonehøjder. Tryk &lt;Næste ord&gt; efter hvert ord, når du føler, at din udtale er ved at være korrekt. Så får du ordet i fonetisk skrift i vores lille nodesystem, så du har noget at kontrollere din udtale på. Du finder en oversættelse i indstikshæftet.</translation>
    </message>
    <message>
        <source>Næste ord</source>
        <translation>Næste ord</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Færdig!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</source>
        <translation>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</translation>
    </message>
    <message>
        <source>Ja, åben PDF</source>
        <translation>Ja, åben PDF</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>Nej, tilbage til menuen</translation>
    </message>
</context>
</TS>
