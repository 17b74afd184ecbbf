// Where the desktop tests find the forms demo program (forms_demo.cpp), which
// reports what its handlers see on its standard output, one line per event.
#pragma once

#include <string>

namespace desktop_test {

inline std::string demo_path() { return FORMS_DEMO_PATH; }

}  // namespace desktop_test
