/* The limit that tovan-count's lists are measured against: the permutations
 * of the first n letters in dictionary order, one per line, by the classic
 * next-permutation step, written in 64 KiB blocks.
 *   tovan_list_limit n
 * prints what tovan-count list P n prints, for n from 1 to 26. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const int n = atoi(argv[1]);
    if (n < 1 || n > 26)
        return 2;
    char word[28];
    for (int i = 0; i < n; ++i)
        word[i] = (char)('a' + i);
    word[n] = '\n';
    static char block[(1 << 16) + 32];
    size_t used = 0;
    for (;;) {
        memcpy(block + used, word, (size_t)n + 1);
        used += (size_t)n + 1;
        if (used >= 1 << 16) {
            if (fwrite(block, 1, used, stdout) != used)
                return 1;
            used = 0;
        }
        /* The rightmost rise, the least larger letter after it, and the
         * tail reversed. */
        int i = n - 2;
        while (i >= 0 && word[i] > word[i + 1])
            --i;
        if (i < 0)
            break;
        int j = n - 1;
        while (word[j] < word[i])
            --j;
        char swap = word[i];
        word[i] = word[j];
        word[j] = swap;
        for (int a = i + 1, b = n - 1; a < b; ++a, --b) {
            swap = word[a];
            word[a] = word[b];
            word[b] = swap;
        }
    }
    return fwrite(block, 1, used, stdout) == used && fflush(stdout) == 0 ? 0 : 1;
}
