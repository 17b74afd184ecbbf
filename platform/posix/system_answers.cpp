/*
 * Hands out one shared SystemAnswers, built on the first call, so static initialisers can use it
 * too.
 */
#include "platform/posix/system_answers.h"

namespace pelandra::posix {

SystemAnswers& system_answers() {
    static SystemAnswers answers;
    return answers;
}

}  // namespace pelandra::posix
