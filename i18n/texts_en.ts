<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DialogOne</name>
    <message>
        <source>danish.txt</source>
        <translation>english.txt</translation>
    </message>
    <message>
        <source>Minidialog 1.1: Gentag</source>
        <translation>Mini-dialogue 1.1: Repeat</translation>
    </message>
    <message>
        <source>I denne første øvelse skal du udelukkende koncentrere dig om udtale. Du skal blot gentage Joralies og Sanus sætninger præcis som de er. Du kan pege på teksterne for at se dem oversat.</source>
        <translation>In this first drill, concentrate on pronunciation alone. Simply repeat Joralie&apos;s and Sanu&apos;s sentences exactly as they are. Point at the texts to see them translated.</translation>
    </message>
    <message>
        <source>Hør spørgsmålet</source>
        <translation>Hear the question</translation>
    </message>
    <message>
        <source>Hør svaret</source>
        <translation>Hear the answer</translation>
    </message>
    <message>
        <source>Næste dialog</source>
        <translation>Next dialogue</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
</context>
<context>
    <name>DialogThree</name>
    <message>
        <source>danish.txt</source>
        <translation>english.txt</translation>
    </message>
    <message>
        <source>Minidialog 1.3: Stil spørgsmål</source>
        <translation>Mini-dialogue 1.3: Ask questions</translation>
    </message>
    <message>
        <source>Den sidste øvelse i denne omgang er en simpel husk/oversæt-øvelse. Koncentrer dig om at huske Joralies sætninger. Formuler dem selv højt, lyt til Joralie igen og gentag til sidst hendes sætning. Du får Sanus responser serveret som lidt memoteknisk hjælp.</source>
        <translation>The last drill this time is a simple remember-and-translate drill. Concentrate on remembering Joralie&apos;s sentences. Say them aloud yourself, listen to Joralie again, and finally repeat her sentence. You are given Sanu&apos;s responses as a little help for your memory.</translation>
    </message>
    <message>
        <source>Hør spørgsmålet</source>
        <translation>Hear the question</translation>
    </message>
    <message>
        <source>Hør svaret</source>
        <translation>Hear the answer</translation>
    </message>
    <message>
        <source>Næste dialog</source>
        <translation>Next dialogue</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
</context>
<context>
    <name>DialogTwo</name>
    <message>
        <source>danish.txt</source>
        <translation>english.txt</translation>
    </message>
    <message>
        <source>Minidialog 1.2: Giv respons</source>
        <translation>Mini-dialogue 1.2: Respond</translation>
    </message>
    <message>
        <source>Anden øvelse er lidt vanskeligere, for nu er der også lidt indhold med i spillet. Du får først Joralies sætninger som du så skal give et fornuftigt respons på!</source>
        <translation>The second drill is a little harder, for now there is some content in play as well. First you get Joralie&apos;s sentences, and then you must give a sensible response to them!</translation>
    </message>
    <message>
        <source>Hør spørgsmålet</source>
        <translation>Hear the question</translation>
    </message>
    <message>
        <source>Hør svaret</source>
        <translation>Hear the answer</translation>
    </message>
    <message>
        <source>Næste dialog</source>
        <translation>Next dialogue</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
</context>
<context>
    <name>HyphenOne</name>
    <message>
        <source>Stavelsesdeling af bynavne</source>
        <translation>Syllable division of town names</translation>
    </message>
    <message>
        <source>Del ordet med -; brug noderne til hjælp.</source>
        <translation>Divide the word with -; let the notes help you.</translation>
    </message>
    <message>
        <source>Næste ord</source>
        <translation>Next word</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte er:</source>
        <translation>The correct answer is:</translation>
    </message>
</context>
<context>
    <name>ListenFour</name>
    <message>
        <source>Lydøvelse  1.4: Skriv hvad du hørte</source>
        <translation>Listening drill 1.4: Write what you heard</translation>
    </message>
    <message>
        <source>Skriv hvad du hører.</source>
        <translation>Write what you hear.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>The correct word was:</translation>
    </message>
</context>
<context>
    <name>ListenOne</name>
    <message>
        <source>Lydøvelse  1.1: En eller to konsonanter</source>
        <translation>Listening drill 1.1: One or two consonants</translation>
    </message>
    <message>
        <source>Lyt og svar om der er to konsonanter.</source>
        <translation>Listen and answer whether there are two consonants.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Ikke to konsonanter</source>
        <translation>Not two consonants</translation>
    </message>
    <message>
        <source>To konsonanter</source>
        <translation>Two consonants</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Nej, har ikke </source>
        <translation>No, does not have </translation>
    </message>
    <message>
        <source>Jo, har </source>
        <translation>Yes, has </translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!
Ordet var: </source>
        <translation>Correct!
The word was: </translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
</context>
<context>
    <name>ListenRepeatPlayer</name>
    <message>
        <source>Lyt, forstå, gentag</source>
        <translation>Listen, understand, repeat</translation>
    </message>
    <message>
        <source>Se Vimo igen</source>
        <translation>Watch Vimo again</translation>
    </message>
    <message>
        <source>Se Sanuvek igen</source>
        <translation>Watch Sanuvek again</translation>
    </message>
    <message>
        <source>&lt;b&gt;Bemærk&lt;/b&gt;: Sanuvek bruger en form du ikke har lært endnu. I sidste ord siger hun &lt;i&gt;najugaqarlunga&lt;/i&gt; i stedet for &lt;i&gt;najugaqarpunga&lt;/i&gt;. På dette sted betyder de to ord præcis det samme, så lad være med at tænke for meget over det.</source>
        <translation>&lt;b&gt;Note&lt;/b&gt;: Sanuvek uses a form you have not learnt yet. In the last word she says &lt;i&gt;najugaqarlunga&lt;/i&gt; instead of &lt;i&gt;najugaqarpunga&lt;/i&gt;. Here the two words mean exactly the same, so do not think too much about it.</translation>
    </message>
</context>
<context>
    <name>ListenThree</name>
    <message>
        <source>Lydøvelse  1.3: tt eller ts eller t</source>
        <translation>Listening drill 1.3: tt or ts or t</translation>
    </message>
    <message>
        <source>Lyt og svar om ordet indeholder &apos;tt&apos; eller &apos;ts&apos; eller kun &apos;t&apos;.</source>
        <translation>Listen and answer whether the word contains &apos;tt&apos; or &apos;ts&apos; or only &apos;t&apos;.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Har tt</source>
        <translation>Has tt</translation>
    </message>
    <message>
        <source>Har ts</source>
        <translation>Has ts</translation>
    </message>
    <message>
        <source>Har kun t</source>
        <translation>Has only t</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</source>
        <translation>There is no more in this drill. Do you want to read the lecture as a PDF?</translation>
    </message>
    <message>
        <source>Ja, åben PDF</source>
        <translation>Yes, open the PDF</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!
Ordet var: </source>
        <translation>Correct!
The word was: </translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
</context>
<context>
    <name>ListenTwo</name>
    <message>
        <source>Lydøvelse  1.2: r eller ikke r</source>
        <translation>Listening drill 1.2: r or no r</translation>
    </message>
    <message>
        <source>Lyt og svar om ordet indeholder &apos;r&apos; eller ej.</source>
        <translation>Listen and answer whether the word contains &apos;r&apos; or not.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Har ikke r</source>
        <translation>Has no r</translation>
    </message>
    <message>
        <source>Har r</source>
        <translation>Has r</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!
Ordet var: </source>
        <translation>Correct!
The word was: </translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
</context>
<context>
    <name>PronounceOne</name>
    <message>
        <source>Udtaleøvelse 1.1: Gentag</source>
        <translation>Pronunciation drill 1.1: Repeat</translation>
    </message>
    <message>
        <source>Lyt og gentag ordet.</source>
        <translation>Listen and repeat the word.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
</context>
<context>
    <name>PronounceTwo</name>
    <message>
        <source>Udtaleøvelse 1.2: Diktat</source>
        <translation>Pronunciation drill 1.2: Dictation</translation>
    </message>
    <message>
        <source>Skriv hvad du hører.</source>
        <translation>Write what you hear.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Skriv hvad du hørte:</source>
        <translation>Write what you heard:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</source>
        <translation>There is no more in this drill. Do you want to read the lecture as a PDF?</translation>
    </message>
    <message>
        <source>Ja, åben PDF</source>
        <translation>Yes, open the PDF</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>The correct word was:</translation>
    </message>
</context>
<context>
    <name>StructureOne</name>
    <message>
        <source>structure 1 ./1/</source>
        <translation>Listen to the town name and write it as you hear it. Press &quot;Listen again&quot; to hear it once more.</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Skriv hvad du hørte:</source>
        <translation>Write what you heard:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Almost correct.
Upper and lower case letters count...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>The correct word was:</translation>
    </message>
</context>
<context>
    <name>StructureThree</name>
    <message>
        <source>structure 3 ./1/</source>
        <translation>Listen to the town name and write the word for a person from the town (-miu).</translation>
    </message>
    <message>
        <source>structure 3 ./2/</source>
        <translation>Listen to the town name and write the word for &quot;in the town&quot; (-mi or -ni).</translation>
    </message>
    <message>
        <source>structure 3 ./3/</source>
        <translation>Listen to the town name and write the word for &quot;to the town&quot; (-mut or -nut).</translation>
    </message>
    <message>
        <source>structure 3.form ./1/</source>
        <translation>A person from the town:</translation>
    </message>
    <message>
        <source>structure 3.form ./2/</source>
        <translation>In the town:</translation>
    </message>
    <message>
        <source>structure 3.form ./3/</source>
        <translation>To the town:</translation>
    </message>
    <message>
        <source>Lyt igen</source>
        <translation>Listen again</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Hør den korrekte udtale</source>
        <translation>Hear the correct pronunciation</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Almost correct.
Upper and lower case letters count...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Prøv nu selv at udtale ordet inden du hører den korrekte udtale.</source>
        <translation>Now try to pronounce the word yourself before you hear the correct pronunciation.</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>The correct word was:</translation>
    </message>
</context>
<context>
    <name>StructureTwo</name>
    <message>
        <source>structure 2 ./1/</source>
        <translation>The ending -miu forms the word for a person from a town. Form the word for a person from the town and write it.</translation>
    </message>
    <message>
        <source>structure 2 ./2/</source>
        <translation>The ending -mi (after a plural t: -ni) means &quot;in&quot;. Form the word for &quot;in the town&quot; and write it.</translation>
    </message>
    <message>
        <source>structure 2 ./3/</source>
        <translation>The ending -mut (after a plural t: -nut) means &quot;to&quot;. Form the word for &quot;to the town&quot; and write it.</translation>
    </message>
    <message>
        <source>structure 2.form ./1/</source>
        <translation>Write the word for a person from %1:</translation>
    </message>
    <message>
        <source>structure 2.form ./2/</source>
        <translation>Write &quot;in %1&quot; in Greenlandic:</translation>
    </message>
    <message>
        <source>structure 2.form ./3/</source>
        <translation>Write &quot;to %1&quot; in Greenlandic:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Bynavn:</source>
        <translation>Town name:</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Almost correct.
Upper and lower case letters count...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>The correct word was:</translation>
    </message>
</context>
<context>
    <name>TaskChooser</name>
    <message>
        <source>Velkomst ved Sanuvek Orvelund</source>
        <translation>Welcome by Sanuvek Orvelund</translation>
    </message>
    <message>
        <source>./1/danish/0.png</source>
        <translation>./1/english/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 1: De &quot;sære&quot; lyd</source>
        <translation>Lecture 1: The &quot;strange&quot; sounds</translation>
    </message>
    <message>
        <source>Udtaleøvelse 1.1: Gentag</source>
        <translation>Pronunciation drill 1.1: Repeat</translation>
    </message>
    <message>
        <source>Udtaleøvelse 1.2: Diktat</source>
        <translation>Pronunciation drill 1.2: Dictation</translation>
    </message>
    <message>
        <source>Forelæsning 1 som PDF</source>
        <translation>Lecture 1 as PDF</translation>
    </message>
    <message>
        <source>./2/danish/0.png</source>
        <translation>./2/english/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 2: Typiske danskerfejl</source>
        <translation>Lecture 2: Typical mistakes of Danes</translation>
    </message>
    <message>
        <source>Lydøvelse 1.1: En eller to konsonanter</source>
        <translation>Listening drill 1.1: One or two consonants</translation>
    </message>
    <message>
        <source>Lydøvelse 1.2: r eller ikke r</source>
        <translation>Listening drill 1.2: r or no r</translation>
    </message>
    <message>
        <source>Lydøvelse 1.3: tt eller ts eller t</source>
        <translation>Listening drill 1.3: tt or ts or t</translation>
    </message>
    <message>
        <source>Forelæsning 2 som PDF</source>
        <translation>Lecture 2 as PDF</translation>
    </message>
    <message>
        <source>./3/danish/0.png</source>
        <translation>./3/english/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 3: Tonerne og de lange ord</source>
        <translation>Lecture 3: The tones and the long words</translation>
    </message>
    <message>
        <source>Stavelsesdeling af bynavne</source>
        <translation>Syllable division of town names</translation>
    </message>
    <message>
        <source>Lydøvelse 1.4: Skriv hvad du hørte</source>
        <translation>Listening drill 1.4: Write what you heard</translation>
    </message>
    <message>
        <source>Skærmtekstsøvelse 1.1: Stavelsesdeling</source>
        <translation>On-screen text drill 1.1: Syllable division</translation>
    </message>
    <message>
        <source>Skærmtekstsøvelse 1.2: Udtale</source>
        <translation>On-screen text drill 1.2: Pronunciation</translation>
    </message>
    <message>
        <source>Forelæsning 3 som PDF</source>
        <translation>Lecture 3 as PDF</translation>
    </message>
    <message>
        <source>./4/danish/0.png</source>
        <translation>./4/english/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 4: Træning og opsamling</source>
        <translation>Lecture 4: Practice and review</translation>
    </message>
    <message>
        <source>Minidialog 1.1: Gentag</source>
        <translation>Mini-dialogue 1.1: Repeat</translation>
    </message>
    <message>
        <source>Minidialog 1.2: Giv respons</source>
        <translation>Mini-dialogue 1.2: Respond</translation>
    </message>
    <message>
        <source>Minidialog 1.3: Stil spørgsmål</source>
        <translation>Mini-dialogue 1.3: Ask questions</translation>
    </message>
    <message>
        <source>Diktat af Sanu&apos;s velkomst</source>
        <translation>Dictation of Sanu&apos;s welcome</translation>
    </message>
    <message>
        <source>Forelæsning 4 som PDF</source>
        <translation>Lecture 4 as PDF</translation>
    </message>
    <message>
        <source>./5_1/danish/0.png</source>
        <translation>./5_1/english/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 5.1: Gloserne i lektion 1</source>
        <translation>Lecture 5.1: The vocabulary of lesson 1</translation>
    </message>
    <message>
        <source>Lyt, forstå, gentag</source>
        <translation>Listen, understand, repeat</translation>
    </message>
    <message>
        <source>Forelæsning 5 som PDF</source>
        <translation>Lecture 5 as PDF</translation>
    </message>
    <message>
        <source>./5_2/danish/0.png</source>
        <translation>./5_2/english/0.png</translation>
    </message>
    <message>
        <source>Forelæsning 5.2: Grammatikken i lektion 1</source>
        <translation>Lecture 5.2: The grammar of lesson 1</translation>
    </message>
    <message>
        <source>Strukturøvelse 1.1: Lydopfattelse</source>
        <translation>Structure drill 1.1: Hearing the sounds</translation>
    </message>
    <message>
        <source>Strukturøvelse 1.2: Dan nye ord</source>
        <translation>Structure drill 1.2: Form new words</translation>
    </message>
    <message>
        <source>Strukturøvelse 1.3: Lyt, forstå, dan ord</source>
        <translation>Structure drill 1.3: Listen, understand, form words</translation>
    </message>
    <message>
        <source>Strukturøvelse 2.1: Dan nye ord</source>
        <translation>Structure drill 2.1: Form new words</translation>
    </message>
    <message>
        <source>Strukturøvelse 2.2: Lyt, forstå, dan ord</source>
        <translation>Structure drill 2.2: Listen, understand, form words</translation>
    </message>
    <message>
        <source>Strukturøvelse 3.1: Dan nye ord</source>
        <translation>Structure drill 3.1: Form new words</translation>
    </message>
    <message>
        <source>Strukturøvelse 3.2: Lyt, forstå, dan ord</source>
        <translation>Structure drill 3.2: Listen, understand, form words</translation>
    </message>
    <message>
        <source>./images/updown.png</source>
        <translation>./images/updown_english.png</translation>
    </message>
    <message>
        <source>Øvelser i ordbygning:
Forstå, sammenkæd selv, oversæt</source>
        <translation>Word-building drills:
Understand, join yourself, translate</translation>
    </message>
    <message>
        <source>Ordbygning: Reception</source>
        <translation>Word building: Reception</translation>
    </message>
    <message>
        <source>Ordbygning: Produktion</source>
        <translation>Word building: Production</translation>
    </message>
    <message>
        <source>Ordbygning: Oversættelse</source>
        <translation>Word building: Translation</translation>
    </message>
    <message>
        <source>./images/pdf.png</source>
        <translation>./images/pdf_english.png</translation>
    </message>
    <message>
        <source>Appendix og andet</source>
        <translation>Appendix and more</translation>
    </message>
    <message>
        <source>Kapitel 3 (manuskriptudgave) af
&apos;Ulmarka&apos;</source>
        <translation>Chapter 3 (manuscript edition) of
&apos;Ulmarka&apos;</translation>
    </message>
    <message>
        <source>Indstikshæfte som PDF</source>
        <translation>Insert booklet as PDF</translation>
    </message>
    <message>
        <source>./images/english.png</source>
        <translation>./images/danish.png</translation>
    </message>
    <message>
        <source>Change language to English</source>
        <translation>Skift sprog til dansk</translation>
    </message>
    <message>
        <source>Kavelu</source>
        <translation>Kavelu</translation>
    </message>
    <message>
        <source>./1/danish/</source>
        <translation>./1/english/</translation>
    </message>
    <message>
        <source>./2/danish/</source>
        <translation>./2/english/</translation>
    </message>
    <message>
        <source>./3/danish/</source>
        <translation>./3/english/</translation>
    </message>
    <message>
        <source>./4/danish/</source>
        <translation>./4/english/</translation>
    </message>
    <message>
        <source>./5_1/danish/</source>
        <translation>./5_1/english/</translation>
    </message>
    <message>
        <source>./grammatica/danish.pdf</source>
        <translation>./grammatica/english.pdf</translation>
    </message>
    <message>
        <source>./pamphlet/danish.pdf</source>
        <translation>./pamphlet/english.pdf</translation>
    </message>
    <message>
        <source>./5_2/danish/</source>
        <translation>./5_2/english/</translation>
    </message>
    <message>
        <source>Xvid og MP3?</source>
        <translation>Xvid and MP3?</translation>
    </message>
    <message>
        <source>Dette program kræver at kunne afspille videoer med Xvid og MP3 codecs. Vil du installere Xvid codec?</source>
        <translation>This program needs to be able to play videos with the Xvid and MP3 codecs. Do you want to install the Xvid codec?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nej, jeg har Xvid eller DivX</source>
        <translation>No, I have Xvid or DivX</translation>
    </message>
    <message>
        <source>Installer Xvid</source>
        <translation>Install Xvid</translation>
    </message>
    <message>
        <source>Programmet åbner nu installeren i et nyt vindue og lukker så dette. Start Kavelu igen når du har installeret Xvid eller DivX.</source>
        <translation>The program now opens the installer in a new window and then closes this one. Start Kavelu again when you have installed Xvid or DivX.</translation>
    </message>
    <message>
        <source>Xvid error</source>
        <translation>Xvid error</translation>
    </message>
    <message>
        <source>Afspilningen af test filmen fejlede helt. Du bør installere Xvid eller DivX codecs og så prøve igen. Hvis intet virker, så kontakt support@kavelu.org eller se https://kavelu.org for hjælp.</source>
        <translation>Playing the test video failed completely. You should install the Xvid or DivX codecs and then try again. If nothing works, contact support@kavelu.org or see https://kavelu.org for help.</translation>
    </message>
</context>
<context>
    <name>UpdownOne</name>
    <message>
        <source>Ordbygning: Reception</source>
        <translation>Word building: Reception</translation>
    </message>
    <message>
        <source>Prøv at forstå og at udtale følgende ord:</source>
        <translation>Try to understand and to pronounce the following word:</translation>
    </message>
    <message>
        <source>Vis hjælp</source>
        <translation>Show help</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
</context>
<context>
    <name>UpdownThree</name>
    <message>
        <source>Ordbygning: Oversættelse</source>
        <translation>Word building: Translation</translation>
    </message>
    <message>
        <source>Oversæt følgende glossering til et ord i færdig form:</source>
        <translation>Translate the following glosses into one word in its finished form:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke flere ord...vinduet lukker sig selv nu.</source>
        <translation>There are no more words...the window will now close by itself.</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Almost correct.
Upper and lower case letters count...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Det korrekte færdige ord var:</source>
        <translation>The correct finished word was:</translation>
    </message>
</context>
<context>
    <name>UpdownTwo</name>
    <message>
        <source>Ordbygning: Produktion</source>
        <translation>Word building: Production</translation>
    </message>
    <message>
        <source>Skriv følgende ord i færdig form:</source>
        <translation>Write the following word in its finished form:</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du fortsætte med næste øvelse?</source>
        <translation>There is no more in this drill. Do you want to go on with the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Almost correct.
Upper and lower case letters count...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Det korrekte færdige ord var:</source>
        <translation>The correct finished word was:</translation>
    </message>
</context>
<context>
    <name>VideoPane</name>
    <message>
        <source>Afspil</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>WelcomeOne</name>
    <message>
        <source>Skærmtekstsøvelse 1.1: Stavelsesdeling</source>
        <translation>On-screen text drill 1.1: Syllable division</translation>
    </message>
    <message>
        <source>Her er igen den tekst, der stod på skærmen lige efter velkomsten. Stavelsesdel den efter de tre regler, du netop har lært. Du finder facitlisten og en oversættelse i indstikshæftet, men brug den først, når du har prøvet så godt du kan selv.</source>
        <translation>Here again is the text that was on the screen just after the welcome. Divide it into syllables by the three rules you have just learnt. You will find the answers and a translation in the insert booklet, but use it only when you have tried as well as you can yourself.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Korrekt! Det var alt for denne øvelse. Vil du gå videre til næste øvelse?</source>
        <translation>Correct! That was all for this drill. Do you want to go on to the next drill?</translation>
    </message>
    <message>
        <source>Ja, næste øvelse</source>
        <translation>Yes, next drill</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte er:</source>
        <translation>The correct answer is:</translation>
    </message>
</context>
<context>
    <name>WelcomePlayer</name>
    <message>
        <source>Velkommen til Kavelu!</source>
        <translation>Welcome to Kavelu!</translation>
    </message>
    <message>
        <source>Forstået?</source>
        <translation>Understood?</translation>
    </message>
    <message>
        <source>Forstod du alt hvad Sanuvek sagde i velkomstfilmen?</source>
        <translation>Did you understand everything Sanuvek said in the welcome video?</translation>
    </message>
    <message>
        <source>Ja, selvfølgelig</source>
        <translation>Yes, of course</translation>
    </message>
    <message>
        <source>Nej, lær mig det</source>
        <translation>No, teach me</translation>
    </message>
</context>
<context>
    <name>WelcomeQuestion</name>
    <message>
        <source>Velkommen til Kavelu!</source>
        <translation>Welcome to Kavelu!</translation>
    </message>
    <message>
        <source>Ups! Hjælp mig ud!</source>
        <translation>Oops! Help me out!</translation>
    </message>
</context>
<context>
    <name>WelcomeTwo</name>
    <message>
        <source>Skærmtekstsøvelse 1.2: Udtale</source>
        <translation>On-screen text drill 1.2: Pronunciation</translation>
    </message>
    <message>
        <source>Læs teksten op ord for ord og væn dig til de skiftende tonehøjder. Tryk &lt;Næste ord&gt; efter hvert ord, når du føler, at din udtale er ved at være korrekt. Så får du ordet i fonetisk skrift i vores lille nodesystem, så du har noget at kontrollere din udtale på. Du finder en oversættelse i indstikshæftet.</source>
        <translation>Read the text aloud word by word and get used to the changing pitches. Press &lt;Next word&gt; after each word, when you feel that your pronunciation is nearly right. Then you get the word in phonetic writing in our little system of notes, so that you have something to check your pronunciation against. You will find a translation in the insert booklet.</translation>
    </message>
    <message>
        <source>Næste ord</source>
        <translation>Next word</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</source>
        <translation>There is no more in this drill. Do you want to read the lecture as a PDF?</translation>
    </message>
    <message>
        <source>Ja, åben PDF</source>
        <translation>Yes, open the PDF</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
</context>
<context>
    <name>WelcomeWords</name>
    <message>
        <source>Diktat af Sanu&apos;s velkomst</source>
        <translation>Dictation of Sanu&apos;s welcome</translation>
    </message>
    <message>
        <source>Aflyt og nedkriv Sanu&apos;s velkomst ord for ord.</source>
        <translation>Listen to Sanu&apos;s welcome and write it down word by word.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Giv op...</source>
        <translation>Give up...</translation>
    </message>
    <message>
        <source>Gå til næste ord</source>
        <translation>Go to the next word</translation>
    </message>
    <message>
        <source>Skriv ord nummer %1:</source>
        <translation>Write word number %1:</translation>
    </message>
    <message>
        <source>Færdig!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Der er ikke mere i denne øvelse. Vil du læse forelæsningen som PDF?</source>
        <translation>There is no more in this drill. Do you want to read the lecture as a PDF?</translation>
    </message>
    <message>
        <source>Ja, åben PDF</source>
        <translation>Yes, open the PDF</translation>
    </message>
    <message>
        <source>Nej, tilbage til menuen</source>
        <translation>No, back to the menu</translation>
    </message>
    <message>
        <source>Korrekt!</source>
        <translation>Correct!</translation>
    </message>
    <message>
        <source>Næsten korrekt.
Store og små bogstaver gælder...</source>
        <translation>Almost correct.
Upper and lower case letters count...</translation>
    </message>
    <message>
        <source>Ikke korrekt.
Prøv igen...</source>
        <translation>Not correct.
Try again...</translation>
    </message>
    <message>
        <source>Hrhm...</source>
        <translation>Hrhm...</translation>
    </message>
    <message>
        <source>Det korrekte ord var:</source>
        <translation>The correct word was:</translation>
    </message>
</context>
<context>
    <name>XvidTest</name>
    <message>
        <source>Xvid test</source>
        <translation>Xvid test</translation>
    </message>
    <message>
        <source>Virkede det?</source>
        <translation>Did it work?</translation>
    </message>
    <message>
        <source>Kunne du både se billede og høre lyd på testfilmen?</source>
        <translation>Could you both see the picture and hear the sound of the test video?</translation>
    </message>
    <message>
        <source>Ja, det virkede</source>
        <translation>Yes, it worked</translation>
    </message>
    <message>
        <source>Nej, noget var galt</source>
        <translation>No, something was wrong</translation>
    </message>
</context>
</TS>
