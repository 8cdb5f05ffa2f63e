// Test double of chkdsk.exe: prints the report of a volume that is in use,
// asks the yes/no question the real tool asks for /x and logs the call and
// the answer it read from standard input. Ends with the exit code named by
// ORVANE_CHKDSK_EXIT (0 when unset), so a test can play chkdsk's documented
// codes: 0 no errors, 1 errors fixed, 2 clean-up done, 3 could not check.

#include "double_log.h"

#include <cstring>

int main(int argc, char **argv)
{
    logLine(joinArguments(argc, argv));
    const char *volume = argc > 1 ? argv[1] : "";
    std::printf("The type of the file system is NTFS.\n");
    std::printf("Volume label is DATA (test double of %s).\n\n", volume);
    std::printf("Chkdsk cannot run because the volume is in use by another\nprocess.  Chkdsk may run if this "
                "volume is dismounted first.\nALL OPENED HANDLES TO THIS VOLUME WOULD THEN BE INVALID.\n"
                "Would you like to force a dismount on this volume? (Y/N) ");
    std::fflush(stdout);
    char answer[64] = {};
    if (!std::fgets(answer, sizeof(answer), stdin))
        answer[0] = '\0';
    answer[std::strcspn(answer, "\r\n")] = '\0';
    logLine(std::string("answer: ") + answer);
    if (answer[0] == 'Y' || answer[0] == 'y')
        std::printf("\nVolume dismounted.  All opened handles to this volume are now invalid.\n"
                    "Windows has scanned the file system and found no problems.\nNo further action is required.\n");
    else
        std::printf("\nChkdsk was not run.\n");
    const char *exitCode = std::getenv("ORVANE_CHKDSK_EXIT");
    return exitCode && *exitCode ? std::atoi(exitCode) : 0;
}
