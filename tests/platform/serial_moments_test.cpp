// The moment each byte was handed to a port, as the speed figures read it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/serial.h"
#include "platform/winuser.h"

TEST(SerialWrites, EachByteIsTracedToTheWriteThatHandedItOverWhileItIsAmongTheLatest) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string path = ptsname(master);
    DWORD error = 0;
    HANDLE port = SerialOpen(path, &error);
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << error;
    auto send = [&](const std::string& bytes) {
        ASSERT_EQ(SerialWrite(port, bytes.data(), static_cast<int>(bytes.size()), 1000, &error),
                  static_cast<int>(bytes.size()));
        char sink[256];
        while (read(master, sink, sizeof sink) > 0) {
        }
    };
    EXPECT_FALSE(SerialWriteMoment(path, 0)) << "nothing written yet";

    send("FA;");  // bytes 0-2
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    send("MD2;");  // bytes 3-6
    const auto first = SerialWriteMoment(path, 0), last = SerialWriteMoment(path, 2);
    const auto second = SerialWriteMoment(path, 3), end = SerialWriteMoment(path, 6);
    ASSERT_TRUE(first && last && second && end);
    EXPECT_EQ(*first, *last);
    EXPECT_EQ(*second, *end);
    EXPECT_GE(*second - *first, std::chrono::milliseconds(3));
    // Each call was made before it returned, and after the one before it had returned.
    const auto firstMade = SerialWriteCallMoment(path, 2), secondMade = SerialWriteCallMoment(path, 6);
    ASSERT_TRUE(firstMade && secondMade);
    EXPECT_LE(*firstMade, *first);
    EXPECT_LE(*secondMade, *second);
    EXPECT_GE(*secondMade - *first, std::chrono::milliseconds(3));
    EXPECT_FALSE(SerialWriteMoment(path, 7)) << "not written yet";

    // Only the latest writes are kept: the first ones are forgotten, the newest still known.
    for (int i = 0; i < 64; ++i) send(";");
    EXPECT_FALSE(SerialWriteMoment(path, 0));
    EXPECT_FALSE(SerialWriteMoment(path, 3));
    EXPECT_TRUE(SerialWriteMoment(path, 7 + 63));
    EXPECT_FALSE(SerialWriteCallMoment(path, 3));

    // A write that must wait for room: its call is made long before it returns.
    // Filled until it takes nothing more, also once the kernel has had time to move what it could to the
    // other side (room comes back behind a short write while that runs).
    const std::string block(1024, 'x');
    for (int refused = 0; refused < 3;) {
        if (SerialWrite(port, block.data(), static_cast<int>(block.size()), 0, &error) > 0) {
            refused = 0;
        } else {
            ++refused;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    const unsigned long long before = SerialBytesWritten(path);
    std::thread drain([master] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        char sink[4096];
        for (int i = 0; i < 200; ++i) {
            while (read(master, sink, sizeof sink) > 0) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    ASSERT_GT(SerialWrite(port, block.data(), static_cast<int>(block.size()), 5000, &error), 0);
    drain.join();
    const auto made = SerialWriteCallMoment(path, before), returned = SerialWriteMoment(path, before);
    ASSERT_TRUE(made && returned);
    EXPECT_GE(*returned - *made, std::chrono::milliseconds(25));
    SerialClose(port);
    close(master);
}

// A pseudo-terminal's stand-in modem lines: the outputs raised at open and dropped at close, as a terminal
// does, and each as last set in between; the inputs as the far end drives them, read as the modem status.
TEST(SerialLines, APseudoTerminalKeepsItsModemLinesForTheFarEnd) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string path = ptsname(master);
    bool rts = true, dtr = true;
    EXPECT_FALSE(SerialStandInOutputs(path, &rts, &dtr)) << "no port open yet";
    EXPECT_FALSE(rts || dtr);
    DWORD error = 0;
    HANDLE port = SerialOpen(path, &error);
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << error;
    ASSERT_TRUE(SerialStandInOutputs(path, &rts, &dtr));
    EXPECT_TRUE(rts && dtr);
    EXPECT_TRUE(SerialSetRts(port, 0));
    ASSERT_TRUE(SerialStandInOutputs(path, &rts, &dtr));
    EXPECT_FALSE(rts);
    EXPECT_TRUE(dtr);
    EXPECT_TRUE(SerialSetDtr(port, 0));
    EXPECT_TRUE(SerialSetRts(port, 1));
    ASSERT_TRUE(SerialStandInOutputs(path, &rts, &dtr));
    EXPECT_TRUE(rts);
    EXPECT_FALSE(dtr);

    DWORD status = 0xff;
    ASSERT_TRUE(SerialModemStatus(port, &status));
    EXPECT_EQ(status, 0u) << "nothing driven yet";
    SerialStandInDrive(path, MS_CTS_ON);
    ASSERT_TRUE(SerialModemStatus(port, &status));
    EXPECT_EQ(status, MS_CTS_ON);
    SerialStandInDrive(path, MS_DSR_ON | MS_RLSD_ON);
    ASSERT_TRUE(SerialModemStatus(port, &status));
    EXPECT_EQ(status, MS_DSR_ON | MS_RLSD_ON);

    SerialClose(port);
    EXPECT_FALSE(SerialStandInOutputs(path, &rts, &dtr));
    EXPECT_FALSE(rts || dtr);
    close(master);
}
