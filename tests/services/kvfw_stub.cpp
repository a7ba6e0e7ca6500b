// A stand-in remote-maintenance engine for the tests: accepts the calls of
// the program and answers 0; IsClientRunning reports what the test set.
extern "C" {
static int gRunning = 0;
static int gInitOk = 0;
static int gLastPin = 0;

int KOEngine_Init(const char16_t* aName, int aA, int aB)
{
    const char16_t lExpected[] = u"KORVANE";
    for (int i = 0; i < 8; ++i)
        if (aName[i] != lExpected[i])
            return 99;
    gInitOk = aA == 0 && aB == 7;
    return gInitOk ? 0 : 98;
}
int KOEngine_Done(int aA) { return aA == 0 ? 0 : 97; }
int KOEngine_Execute(int aA, int aPin, int aB)
{
    gLastPin = aPin;
    return aA == 0 && aB == 0 && gInitOk ? 0 : 96;
}
int KOEngine_IsClientRunning() { return gRunning; }

// Test hooks.
void KOStub_SetRunning(int aRunning) { gRunning = aRunning; }
int KOStub_LastPin() { return gLastPin; }
}
