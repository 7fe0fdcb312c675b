#ifndef KAVELU_LESSONDATAFAILURE_H
#define KAVELU_LESSONDATAFAILURE_H

#include <exception>

// Thrown by a window's constructor once it has shown its critical box about
// missing or unusable lesson data. Whoever creates the window catches it:
// the half-built window is discarded and nothing is shown.
class LessonDataFailure : public std::exception
{
public:
    const char *what() const noexcept override { return "lesson data missing"; }
};

#endif
