// The integer constants of the package's own sources: the bounds a
// validator checks, which the statements name and the package run weighs
// the tests against.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace judge {

// The file-scope integer constants of a C++ source, `const long long NAME =
// expression;` with an expression of integer literals, <climits> bounds,
// earlier constants, + - * / and parentheses. Others are left out.
std::map<std::string, long long> sourceConstants(const std::string& source);

// The names of a validator's named bounds, `const validator::Bound NAME{"NAME",
// expression};`, in the order they are declared.
std::vector<std::string> sourceBounds(const std::string& source);

// The <climits> bounds a validator may check with.
const std::map<std::string, long long>& climitsBounds();

}  // namespace judge
