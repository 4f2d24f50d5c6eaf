// The limit that tovan-count --exact is measured against: GMP called
// directly, with nothing around it, the digits written in one block.
//   tovan_gmp_reference P n | C m n | row n
// prints what tovan-count --exact prints for the same request.
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void AppendDigits(std::string &out, const mpz_t value)
{
    const std::size_t start = out.size();
    out.resize(start + mpz_sizeinbase(value, 10) + 2);
    mpz_get_str(out.data() + start, 10, value);
    out.resize(start + std::strlen(out.data() + start));
}

unsigned long Number(const char *text)
{
    return std::strtoul(text, nullptr, 10);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const std::string section = argv[1];
    std::string out;
    mpz_t value;
    mpz_init(value);
    if (section == "P") {
        mpz_fac_ui(value, Number(argv[2]));
        AppendDigits(out, value);
        out += '\n';
    } else if (section == "C" && argc == 4) {
        mpz_bin_uiui(value, Number(argv[2]), Number(argv[3]));
        AppendDigits(out, value);
        out += '\n';
    } else if (section == "row") {
        const unsigned long n = Number(argv[2]);
        mpz_set_ui(value, 1);
        for (unsigned long i = 0;; ++i) {
            out += std::to_string(i);
            out += '\t';
            AppendDigits(out, value);
            out += '\n';
            if (i == n)
                break;
            mpz_mul_ui(value, value, n - i);
            mpz_divexact_ui(value, value, i + 1);
        }
    } else {
        return 2;
    }
    mpz_clear(value);
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
