#pragma once
// Six pass-through operations of the outside product called by name with
// text arguments. Names compare exactly (case counts).
#include <string>
#include <vector>

namespace zav {

struct ZavChanel;

// 0 for a known name, with count and the kinds of its arguments (1 numeric,
// 0 text; kinds holds at least 6); else 1 and count -1.
int ZvaGetNbParam(const std::string& name, int& count, int* kinds);

// The operation's result; -1 for an unknown name, too few arguments, or a
// buffer argument of more than 259 characters. Buffer arguments receive the
// buffer's text after the call.
int ZvaRunFunction(ZavChanel* channel, const std::string& name, std::vector<std::string>& args);

}  // namespace zav
