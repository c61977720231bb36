#pragma once

// The shortest decimal text of a float that reads back as the same float: 0.1f is "0.1",
// not the "0.100000001" of its nine digits, so that written content and reports stay
// readable and still say exactly which float they hold.
//
// The text is the one std::to_chars gives (the plain call, or chars_format::general), made
// without it: the browser build's standard library has no floating-point std::to_chars. The
// digits come from printf's correctly rounded "%.*e" and are checked with strtof, from one
// digit up to nine (enough for every float); of two candidates that both read back, the
// closer one wins, as std::to_chars chooses.
//
//   shortestDecimal(0.1f)              "0.1"
//   shortestDecimal(100.0f)            "100"
//   shortestDecimal(1e5f)              "1e+05"       scientific when it is shorter
//   shortestDecimal(123456792.0f)      "123456792"   fixed on a tie, and then exact
//   shortestDecimal(1e5f, General)     "100000"      %g's choice of the two forms
//   shortestDecimal(-0.0f)             "-0"
//   non-finite values                  "inf", "-inf", "nan", "-nan"
//
// The text does not depend on the C locale: the decimal separator is always '.'.

#include <string>

namespace platform {

enum class DecimalForm {
    // Fixed or scientific, whichever is shorter; fixed when they are as long.
    Shortest,
    // As printf's %g: scientific when the decimal exponent is below -4 or at least 6.
    General,
};

std::string shortestDecimal(float value, DecimalForm form = DecimalForm::Shortest);

}  // namespace platform
