// The simulated module after a partner died inside a frame: the next
// caller's requests, coming back to back, are answered; a frame whose sender
// pauses inside it stays whole.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ScriptedPeer.h"
#include "r3964/StopEvent.h"
#include "serial/MemoryPort.h"
#include "sim/ModuleSim.h"

using namespace std::chrono;

namespace {
constexpr uint8_t STX = 0x02, ENQ = 0x05, ACK = 0x06, DLE = 0x10;

// The module on one end of an in-memory line, the test on the other. The
// character wait is the module's own (far longer than the caller's retries);
// the call detection is scaled down.
class ModuleSimCall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModuleSimOptions o;
        o.callPause = milliseconds(200);
        o.callSilence = milliseconds(40);
        sim = std::make_unique<CModuleSim>(line.EndB(), o);
        thread = std::thread([this] { sim->Run(stop); });
    }
    void TearDown() override
    {
        stop.Set();
        thread.join();
    }
    // A caller that sends `call` up to `tries` times, `every` apart, until the
    // module answers `answer`. True when it did.
    bool Call(uint8_t call, uint8_t answer, int tries, milliseconds every)
    {
        for (int i = 0; i < tries; ++i) {
            peer.Put({call});
            int c = peer.Next(static_cast<int>(every.count()));
            while (c >= 0 && c != answer) c = peer.Next(static_cast<int>(every.count()));
            if (c == answer) return true;
        }
        return false;
    }

    CMemoryLine line;
    ScriptedPeer peer {line.EndA()};
    std::unique_ptr<CModuleSim> sim;
    CManualResetEvent stop;
    std::thread thread;
};
}  // namespace

TEST_F(ModuleSimCall, APartnerThatDiedInsideAFrameDoesNotBlockTheNextCaller)
{
    const std::vector<uint8_t> request = {0x01, STX, 0x42, ENQ};
    struct Case {
        const char* what;
        uint8_t call, answer;
    } cases[] = {{"connection request", STX, DLE}, {"connection check", ENQ, ACK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The partner is acknowledged, sends a few bytes of its frame and dies.
        ASSERT_TRUE(Call(STX, DLE, 1, milliseconds(1000)));
        peer.Put({0x01, 0x02, 0x03});
        // The next one calls at once and retries faster than the module's
        // character wait: its later call is answered, not taken as frame data.
        ASSERT_TRUE(Call(c.call, c.answer, 6, milliseconds(300)));
        if (c.call != STX) continue;
        peer.Put(ScriptedPeer::FrameBody(request));
        EXPECT_EQ(peer.Next(1000), DLE);
        ASSERT_FALSE(sim->Received().empty());
        EXPECT_EQ(sim->Received().back(), request);
        // Whatever the module answers, the line falls quiet before the next case.
        while (peer.Next(300) >= 0) peer.Put({DLE});
    }
}

TEST_F(ModuleSimCall, AFrameThatPausesInsideStaysWhole)
{
    // The PC waits for its transmit queue inside a long frame, then goes on
    // with a burst, which may begin with STX or ENQ like any data.
    for (uint8_t first : {STX, ENQ}) {
        SCOPED_TRACE(static_cast<int>(first));
        std::vector<uint8_t> payload = {0x01, 0x02, 0x03, first, 0x05, 0x06, DLE, 0x07};
        std::vector<uint8_t> body = ScriptedPeer::FrameBody(payload);
        ASSERT_TRUE(Call(STX, DLE, 1, milliseconds(1000)));
        size_t received = sim->Received().size();
        peer.Put(std::vector<uint8_t>(body.begin(), body.begin() + 3));
        std::this_thread::sleep_for(milliseconds(600));
        peer.Put(std::vector<uint8_t>(body.begin() + 3, body.end()));
        EXPECT_EQ(peer.Next(1000), DLE);
        ASSERT_EQ(sim->Received().size(), received + 1);
        EXPECT_EQ(sim->Received().back(), payload);
        while (peer.Next(300) >= 0) peer.Put({DLE});
    }
}
