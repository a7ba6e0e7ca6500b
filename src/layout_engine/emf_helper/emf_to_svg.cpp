// emf_to_svg: turns one enhanced metafile into SVG for the layout engine.
//
// The engine starts this program for each metafile it has to draw, hands the
// metafile's bytes to its standard input and reads the SVG from its standard
// output. The converter library (libemf2svg) reads past its buffers on some
// damaged data and shuts fontconfig down when it meets glyph-index text; here
// that can only end this small process, which the engine runs with limits on
// time, memory and processor use.
//
// Exit codes: 0 the SVG was written; 1 the converter refused the data or gave
// nothing; 2 the input could not be read or the output not written.
//
// The tests' build of this program (LPL_EMF_TO_SVG_FAULTS defined, built as
// emf_to_svg_faulty beside the tests, never shipped) misbehaves on demand
// after reading its input, as the environment variable LPL_EMF_TO_SVG_FAULT
// says: "abort" aborts, "hang" waits forever, "slow" waits 300 ms before it
// converts, "big" writes 9 MiB of blanks after the SVG.

#include <emf2svg.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool ReadAll(int aFile, std::vector<char>& aBytes)
{
    char lBuffer[65536];
    for (;;) {
        const ssize_t lCount = read(aFile, lBuffer, sizeof lBuffer);
        if (lCount == 0)
            return true;
        if (lCount < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        aBytes.insert(aBytes.end(), lBuffer, lBuffer + lCount);
    }
}

bool WriteAll(int aFile, const char* aData, size_t aLength)
{
    while (aLength > 0) {
        const ssize_t lCount = write(aFile, aData, aLength);
        if (lCount < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        aData += lCount;
        aLength -= size_t(lCount);
    }
    return true;
}

#ifdef LPL_EMF_TO_SVG_FAULTS
// The fault asked for; true when blanks are to follow the SVG.
bool TestFault()
{
    const char* lFault = std::getenv("LPL_EMF_TO_SVG_FAULT");
    if (lFault == nullptr)
        return false;
    if (std::strcmp(lFault, "abort") == 0)
        std::abort();
    if (std::strcmp(lFault, "hang") == 0)
        for (;;)
            pause();
    if (std::strcmp(lFault, "slow") == 0)
        usleep(300 * 1000);
    return std::strcmp(lFault, "big") == 0;
}
#else
bool TestFault()
{
    return false;
}
#endif

} // namespace

int main()
{
    std::vector<char> lInput;
    if (!ReadAll(STDIN_FILENO, lInput))
        return 2;
    const bool lPadded = TestFault();
    if (lInput.empty())
        return 1;

    generatorOptions lOptions{};
    char lNamespace[] = "svg";
    lOptions.nameSpace = lNamespace;
    lOptions.svgDelimiter = true;
    // EMF+ records stay unread until a metafile shows the need: most files
    // with them ("EMF+ dual") also carry the plain records drawn here.
    lOptions.emfplus = false;
    char* lOutput = nullptr;
    size_t lOutputLength = 0;
    const int lResult = emf2svg(lInput.data(), lInput.size(), &lOutput, &lOutputLength, &lOptions);
    if (lResult == 0 || lOutput == nullptr || lOutputLength == 0) {
        std::free(lOutput);
        return 1;
    }
    bool lWritten = WriteAll(STDOUT_FILENO, lOutput, lOutputLength);
    std::free(lOutput);
    if (lPadded && lWritten) {
        const std::vector<char> lBlanks(size_t(9) << 20, ' ');
        lWritten = WriteAll(STDOUT_FILENO, lBlanks.data(), lBlanks.size());
    }
    return lWritten ? 0 : 2;
}
