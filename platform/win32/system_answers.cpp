/*
 * Holds the one SystemAnswers object that all callers share.
 */
#include "platform/win32/system_answers.h"

namespace pelandra::win32 {

SystemAnswers& system_answers() {
    static SystemAnswers answers;
    return answers;
}

}  // namespace pelandra::win32
