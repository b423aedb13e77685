#pragma once
// A caption as stored ("&Start") split into what is shown ("Start") and its
// access key ('s'). "&&" shows one "&".
#include <string>

namespace zandrel {

struct AccessCaption {
    std::string shown;
    int accessPos = -1;  // index into shown of the marked letter, -1 = none
    int accessKey = 0;   // the marked letter in lower case, 0 = none
};

AccessCaption parseAccessCaption(const std::string& caption);

}  // namespace zandrel
