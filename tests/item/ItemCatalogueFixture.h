#pragma once
#include <string>

// A scratch package holding a small catalogue whose rows show the item loader's edge cases, and a
// scratch app directory; installed once for the whole binary, before the first catalogue query,
// because the database facade opens its files once per process.
namespace itemfixture {

// The package root (ends in "/"): tests add the pictures they need under it.
const std::string& packageRoot();
// Counts "Assert error" boxes naming the function since the log was last cleared.
int assertBoxesNaming(const std::string& function);

}  // namespace itemfixture
