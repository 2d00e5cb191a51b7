/*
 * Instantiates Number in full for each type the header declares extern, so the two lists must
 * match.
 */
#include "extensions/JsonHelper/Number.h"

template class Number<int>;
template class Number<unsigned int>;
template class Number<long long>;
template class Number<unsigned long long>;
template class Number<short>;
template class Number<long>;
template class Number<float>;
template class Number<double>;
template class Number<bool>;
