// Process data and scenario documents: round trip, refusals naming the JSON
// path of the bad value, and the scenario player that applies the steps.
#include <gtest/gtest.h>

#include "SimulationFiles.h"

using namespace simulation;

// Checks that a document from WriteProcessDataJson parses back into equal data, and that a CSV
// text with a "DB;DW;Wert" header line yields the same data.
TEST(ProcessDataJson, WrittenDocumentReadsBackAndCsvIsTakenToo)
{
    CProcessData data(2000);
    // Two words are set, one of them at DB 255, DW 2000 with value 65535. The refusal test below
    // shows that 65536 is refused, so this value sits at the top of the range.
    data.SetWord(12, 5, 4660);
    data.SetWord(255, 2000, 65535);
    std::string json = WriteProcessDataJson(data);
    EXPECT_NE(json.find("\"format\": \"px920-process-data\""), std::string::npos);
    CProcessData back(2000);
    // This word is absent from data. The EXPECT_EQ below can only pass if parsing clears back
    // first rather than merging into it.
    back.SetWord(1, 1, 1);  // replaced, not merged
    std::string error;
    ASSERT_TRUE(ParseProcessData(json, back, error)) << error;
    EXPECT_EQ(back, data);
    // The same back, already filled from the JSON, is parsed again from CSV and still equals data.
    // So the CSV path also replaces and does not add.
    ASSERT_TRUE(ParseProcessData("DB;DW;Wert\n12;5;4660\n255;2000;65535\n", back, error)) << error;
    EXPECT_EQ(back, data);
}

// Each case must be refused. Its error text must begin with the JSON path of the offending value,
// and the target data must stay untouched.
TEST(ProcessDataJson, RefusesBadDocumentsWithThePathOfTheBadValue)
{
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"format": "px920-scenario", "version": 1, "words": []})", "format"},
        {R"({"format": "px920-process-data", "version": 2, "words": []})", "version"},
        {R"({"format": "px920-process-data", "words": []})", "version"},
        {R"({"format": "px920-process-data", "version": 1, "words": [{"db": 1, "dw": 1, "value": 1}, {"db": 0, "dw": 1, "value": 1}]})", "words[1].db"},
        {R"({"format": "px920-process-data", "version": 1, "words": [{"db": 1, "dw": 256, "value": 1}]})", "words[0].dw"},
        {R"({"format": "px920-process-data", "version": 1, "words": [{"db": 1, "dw": 1, "value": 65536}]})", "words[0].value"},
        {R"({"format": "px920-process-data", "version": 1, "words": [{"db": 1, "dw": 1, "value": -1}]})", "words[0].value"},
        {R"({"format": "px920-process-data", "version": 1, "words": [{"db": 1, "dw": 1}]})", "words[0].value"},
        {R"({"format": "px920-process-data", "version": 1, "words": [{"db": 1, "dw": 1, "value": 1, "bit": 3}]})", "words[0].bit"},
        {R"({"format": "px920-process-data", "version": 1, "words": [7]})", "words[0]"},
        {R"({"format": "px920-process-data", "version": 1, "words": {}})", "words"},
        {R"({"format": "px920-process-data", "version": 1, "words": [)", ""},
    };
    for (const Case& c : cases) {
        // With 255 passed here, DW 256 in the fifth case is out of range, which is why that error
        // names words[0].dw.
        CProcessData data(255);
        data.SetWord(1, 1, 42);
        std::string error;
        EXPECT_FALSE(ParseProcessData(c.json, data, error)) << c.json;
        // rfind(path, 0) == 0 tests that the error starts with the path. The truncated-JSON case
        // has an empty path, so any message passes it.
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << c.json << " -> " << error;
        // Word 1/1 starts at 42. In the fourth case the first entry would set it to 1 if entries
        // were applied before the second one failed at words[1].db.
        EXPECT_EQ(data.Word(1, 1), 42) << "a refused document changes nothing";
    }
}

TEST(ScenarioJson, StepsReadInOrderAndBadStepsAreRefusedWithTheirPath)
{
    Scenario s;
    std::string error;
    // Two steps share time 1.5 and are accepted, as is an empty words list. The "steps[1].at" case
    // below shows that only a time lower than the one before is refused.
    ASSERT_TRUE(ParseScenario(R"({"format": "px920-scenario", "version": 1, "steps": [
        {"at": 0.0, "words": [{"db": 2, "dw": 3, "value": 10}]},
        {"at": 1.5, "words": [{"db": 2, "dw": 3, "value": 20}, {"db": 2, "dw": 4, "value": 1}]},
        {"at": 1.5, "words": []}]})", 255, s, error)) << error;
    ASSERT_EQ(s.steps.size(), 3u);
    EXPECT_EQ(s.steps[1].at, 1.5);
    // WordValue is written as {{db, dw}, value}, so this is DB 2, DW 4, value 1 from the second
    // step.
    EXPECT_EQ(s.steps[1].words[1], (WordValue {{2, 4}, 1}));

    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"format": "px920-scenario", "version": 1, "steps": [{"at": 0, "words": [{"db": 1, "dw": 300, "value": 1}]}]})", "steps[0].words[0].dw"},
        {R"({"format": "px920-scenario", "version": 1, "steps": [{"at": 2}, {"at": 1}]})", "steps[1].at"},
        {R"({"format": "px920-scenario", "version": 1, "steps": [{"at": -1}]})", "steps[0].at"},
        {R"({"format": "px920-scenario", "version": 1, "steps": [{"at": "0"}]})", "steps[0].at"},
        {R"({"format": "px920-scenario", "version": 1, "steps": [{"words": []}]})", "steps[0].at"},
        {R"({"format": "px920-process-data", "version": 1, "steps": []})", "format"},
    };
    for (const Case& c : cases) {
        // s is reused across cases. Only the return value and the error path are checked, not
        // whether s is left unchanged.
        EXPECT_FALSE(ParseScenario(c.json, 255, s, error)) << c.json;
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << c.json << " -> " << error;
    }
}

// Four steps: one at 0, two at 2.0 and one at 10.0. The player writes their words into data as the
// clock passes each time.
TEST(ScenarioPlayer, AppliesStepsWhenTheirTimeIsReachedAtAnySpeed)
{
    Scenario s;
    s.steps = {{0.0, {{{1, 1}, 5}}}, {2.0, {{{1, 1}, 6}}}, {2.0, {{{1, 2}, 7}}}, {10.0, {{{1, 1}, 8}}}};
    CProcessData data(255);
    CScenarioPlayer player(s, data);
    // The return value counts the steps applied. The step at time 0 fires as soon as the clock is
    // advanced by zero.
    EXPECT_EQ(player.Advance(0.0), 1);
    EXPECT_EQ(data.Word(1, 1), 5);
    // The numbers fit a time step scaled by a speed. 1.0 × 1.5 brings the clock to 1.5, short of
    // 2.0, and 0.5 × 1.0 on the next line reaches 2.0.
    EXPECT_EQ(player.Advance(1.0, 1.5), 0);
    EXPECT_EQ(player.Advance(0.5, 1.0), 2) << "two steps at the same time come together";
    EXPECT_EQ(data.Word(1, 1), 6);
    EXPECT_EQ(data.Word(1, 2), 7);
    EXPECT_EQ(player.Advance(-5.0), 0) << "time never runs back";
    // Step jumps straight to the next pending step, here the one at 10.0, and moves Time() to it.
    EXPECT_TRUE(player.Step());
    EXPECT_EQ(data.Word(1, 1), 8);
    EXPECT_EQ(player.Time(), 10.0);
    EXPECT_FALSE(player.Step());
    EXPECT_TRUE(player.AtEnd());
    // After Rewind, StepsDone is 0 and one large advance applies all four steps again.
    player.Rewind();
    EXPECT_EQ(player.StepsDone(), 0u);
    EXPECT_EQ(player.Advance(100.0), 4);
}
