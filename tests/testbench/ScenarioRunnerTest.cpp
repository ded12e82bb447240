// The scenario runner: scripts played by the real binary (tests/scenarios/runtime_*.txt), a
// second program playing it line by line through standard input, the answers of single
// commands, and validation of the test data.

#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"

#include "testbench/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Checks the runner from outside and from inside. Whole scripts go through runScript, which hands
// back the exit code and one answer per output line, while PipedRunner forks the binary and holds
// a conversation with it over two pipes. RunnerAnswerTest and RunnerTest call
// ScenarioRunner::execute in this process on the fixture's engine, so there the test itself
// supplies the line number that appears in an error. In all of them an answer is a single line
// beginning with "ok" or "error N:", and the process exits with 1 once a command has failed.
fs::path scenario(const std::string& name) { return fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / name; }

// getline drops the newline and adds nothing after a final one, so "ok\nok\n" gives two entries
// and empty output gives none. A blank line in the middle stays as an empty string and still
// counts.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

/// Runs the binary with these arguments; its exit code and standard output.
int runBinary(const std::string& args, std::string& output) { return gh::test::runGame(args, output, false); }

// Replaces whatever answers held. The script's existence is not checked here: the binary receives
// the path and has to report the problem itself, which the MissingScript case relies on.
int runScript(const std::string& name, std::vector<std::string>& answers) {
    std::string output;
    int code = runBinary(
        "--headless --quiet --data \"" + std::string(GRIDHOLD_TEST_DATA) + "\" --script \"" + scenario(name).string() + "\"", output);
    answers = lines(output);
    return code;
}

TEST(ScenarioScriptTest, ScriptThatChangesFieldsAndPlaysPassesItsExpectsAndExitsZero) {
    std::vector<std::string> answers;
    EXPECT_EQ(runScript("runtime_pass.txt", answers), 0);
    // With no output at all the loop below would compare nothing and the test would pass.
    ASSERT_FALSE(answers.empty());
    for (auto& a : answers)
        EXPECT_EQ(a, "ok");
}

struct FailingScript {
    const char* name;
    const char* file;
    const char* lastAnswer; // how it begins
    size_t answers;         // the failing line's answer is the last one
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const FailingScript& c, std::ostream* os) { *os << c.name; }

class FailingScriptTest : public ::testing::TestWithParam<FailingScript> {};

TEST_P(FailingScriptTest, FirstErrorStopsTheScriptNamingItsLineAndExitsOne) {
    std::vector<std::string> answers;
    EXPECT_EQ(runScript(GetParam().file, answers), 1);
    ASSERT_EQ(answers.size(), GetParam().answers);
    // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
    // the message may differ.
    EXPECT_EQ(answers.back().rfind(GetParam().lastAnswer, 0), 0u) << answers.back();
}

// The name field becomes part of the test's name, so it must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FailingScriptTest,
    ::testing::Values(FailingScript{"FailedExpect", "runtime_fail.txt", "error 4: expected Board:SpriteRenderer.sortingOrder == 5, found 0",
                                    3},
                      FailingScript{"UnknownCommand", "runtime_unknown_command.txt", "error 2: unknown command \"jump\"", 2},
                      FailingScript{"UnknownSelector", "runtime_unknown_selector.txt", "error 3: unknown component type \"NoSuchType\"", 2},
                      FailingScript{"MissingScript", "runtime_no_such_script.txt", "error 0: cannot open script", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// =============================================================================================
// [SECTION] a second program plays line by line
// =============================================================================================

/// The runner as a child process reading commands from a pipe and answering on another.
class PipedRunner {
public:
    // In each pair index 0 is the read end and index 1 the write end. If a pipe or the fork fails,
    // the constructor reports nothing itself; pid_ is then not positive, and started() returns
    // false.
    PipedRunner() {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            // The child must give up its copy of the write end. While it held one, its standard
            // input would never reach end of file, and finish() would wait forever.
            close(toChild[1]);
            close(fromChild[0]);
            // The "-" makes the runner read its script from standard input. The argument list is
            // variadic, so the terminating null needs the cast to be passed as a pointer.
            execl(GRIDHOLD_BINARY, GRIDHOLD_BINARY, "--headless", "--quiet", "--data", GRIDHOLD_TEST_DATA, "--script", "-", (char*)nullptr);
            // Reached only when execl fails. _exit skips the exit handlers and stdio buffers
            // copied from the test process, and 127 differs from both exit codes the tests expect.
            _exit(127);
        }
        // The parent keeps only the ends it uses. Once its copy of the answer pipe's write end is
        // closed, reading reports end of file when the child dies instead of blocking.
        close(toChild[0]);
        close(fromChild[1]);
        // From here the streams own the descriptors, and fclose closes both together.
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    // Also cleans up when an ASSERT leaves a test before finish(). The child is killed only if it
    // has not been waited for, because a reaped process id may already belong to another process;
    // the waitpid after the kill keeps it from staying a zombie.
    ~PipedRunner() {
        closeInput();
        if (out_) fclose(out_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Check this before ask(), which uses both streams without testing them for null.
    [[nodiscard]] bool started() const { return pid_ > 0 && in_ && out_; }

    /// Sends one command and waits for its one-line answer.
    std::string ask(const std::string& command) {
        // The stream to a pipe is buffered, so without the flush the command could stay in this
        // process while both sides wait for each other. The command must produce an answer, or the
        // read below blocks.
        fputs((command + "\n").c_str(), in_);
        fflush(in_);
        std::string line;
        // c is an int so that EOF stays distinct from every byte value. If the child is gone, the
        // result is whatever arrived before the end, possibly an empty string.
        for (int c; (c = fgetc(out_)) != EOF && c != '\n';)
            line += static_cast<char>(c);
        return line;
    }
    // Clearing the pointer makes a second call harmless: finish() closes the input and the
    // destructor calls this again.
    void closeInput() {
        if (in_) fclose(in_);
        in_ = nullptr;
    }
    /// Ends the input and returns the exit code.
    int finish() {
        // End of input is what ends the session, so the close must come before the wait.
        closeInput();
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        // A child that was ended by a signal has no exit code; -1 keeps it apart from a real one.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    bool waited_ = false;
};

TEST(PipedScenarioTest, ProgramPlaysLineByLineReadsEachAnswerGoesOnAfterErrorsAndGetsExitOne) {
    PipedRunner runner;
    ASSERT_TRUE(runner.started());
    EXPECT_EQ(runner.ask("scene RuntimeUi"), "ok");
    EXPECT_EQ(runner.ask("get Canvas/Title:Text.text"), "ok \"Gridhold\"");
    EXPECT_EQ(runner.ask("# a comment gets no answer, so the next line answers next"
                         "\nget Speaker:AudioSource.volume"),
              "ok 0.75");
    // Comments are numbered although they get no answer: scene is 1, the first get 2, the comment
    // 3, the second get 4, so this line is 5.
    EXPECT_EQ(runner.ask("expect Board.position ~= [9, 9, 0]"), "error 5: expected Board.position ~= [9,9,0], found [1.0,2.0,0.0]");
    EXPECT_EQ(runner.ask("jump"), "error 6: unknown command \"jump\"");
    EXPECT_EQ(runner.ask("get Nowhere.name"), "error 7: no object \"Nowhere\"");
    // It went on: the next commands still play.
    EXPECT_EQ(runner.ask("click Canvas/Play"), "ok");
    EXPECT_EQ(runner.ask("get Speaker:AudioSource.playCount"), "ok 1");
    std::string dump = runner.ask("dump");
    ASSERT_EQ(dump.rfind("ok ", 0), 0u) << dump;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object
    // check below. substr(3) removes the "ok " verified just above.
    json state = json::parse(dump.substr(3), nullptr, false);
    ASSERT_TRUE(state.is_object()) << dump;
    EXPECT_EQ(state["scene"], "RuntimeUi");
    EXPECT_EQ(state["texts"]["Canvas/Title"], "Gridhold");
    // Three commands failed along the way. Later successes do not clear that, so the exit code is
    // still 1.
    EXPECT_EQ(runner.finish(), 1);
}

TEST(PipedScenarioTest, SessionWithoutErrorsExitsZero) {
    PipedRunner runner;
    ASSERT_TRUE(runner.started());
    EXPECT_EQ(runner.ask("scene RuntimeFirst"), "ok");
    EXPECT_EQ(runner.ask("frames 3"), "ok");
    EXPECT_EQ(runner.finish(), 0);
}

// =============================================================================================
// [SECTION] answers of single commands
// =============================================================================================

struct Answer {
    const char* line;
    const char* answer;
};
void PrintTo(const Answer& c, std::ostream* os) { *os << c.line; }

// HeadlessFixture already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RunnerAnswerTest : public HeadlessFixture, public ::testing::WithParamInterface<Answer> {
protected:
    RunnerAnswerTest() : HeadlessFixture(testDataDir()) {}
};

TEST_P(RunnerAnswerTest, CommandAnswersInOneLine) {
    std::ostringstream out;
    ScenarioRunner runner(engine, out);
    bool failed = false;
    ASSERT_EQ(runner.execute("scene RuntimeUi", 1, failed), "ok");
    EXPECT_EQ(runner.execute(GetParam().line, 2, failed), GetParam().answer);
    // The flag must agree with the text: set for an answer that begins with "error", clear for the
    // rest.
    EXPECT_EQ(failed, std::string(GetParam().answer).rfind("error", 0) == 0);
}

// Answers are compared in full. Indices count from 0, so @SpriteRenderer#1 is the second renderer,
// and options[2] is out of range in a list of two. A component index too long for 64 bits is
// reported as 18446744073709551615, the largest unsigned 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    Selectors, RunnerAnswerTest,
    ::testing::Values(
        Answer{"get Board.name", "ok \"Board\""}, Answer{"get @AudioSource.volume", "ok 0.75"},
        Answer{"get @SpriteRenderer#1.sprite", "ok \"Test/Runtime/square\""}, // the Tower's, after the Board's
        Answer{"get @SpriteRenderer#9.sprite", "error 2: no @SpriteRenderer#9 in the scene"},
        Answer{"get @Dropdown:Text.text", "error 2: no Text on \"Tower\""}, Answer{"get Tower:Dropdown.options[1]", "ok \"fast\""},
        Answer{"get Tower:Dropdown.options[2]", "error 2: index [2] out of range in \"options[2]\""},
        Answer{"get Tower:Dropdown.captionText", "ok \"Tower/Caption\""}, Answer{"get Tower:Dropdown.captionText.text", "ok \"slow\""},
        Answer{"get Tower:Button.onClick[0].method", "ok \"Play\""},
        Answer{"get Tower.nothing", "error 2: no field \"nothing\" on \"Tower\""}, Answer{"get Canvas/Hidden.active", "ok false"},
        Answer{"get Tower/Barrel.rotation", "ok 30.0"}, Answer{"count Canvas", "ok 5"}, Answer{"count @Text", "ok 3"},
        Answer{"set Board:SpriteRenderer.sortingOrder \"high\"",
               "error 2: SCENE: [script / Board] SpriteRenderer.sortingOrder: expected an int, found \"high\""},
        Answer{"set Board:SpriteRenderer.sprite \"Test/Runtime/dot\"", "ok"},
        Answer{"call Speaker:AudioSource.Play 3", "error 2: Play takes 0 argument(s), got 1"},
        Answer{"call Speaker:AudioSource.Jump", "error 2: no method \"Jump\" on AudioSource"},
        Answer{"expect text Canvas/Title == \"Gridhold\"", "ok"},
        Answer{"expect text Canvas/Title != \"Gridhold\"", "error 2: expected text of Canvas/Title != \"Gridhold\", found \"Gridhold\""},
        Answer{"expect Board.position ?? 1", "error 2: unknown comparison \"??\""},
        Answer{"expect log \"NEVER LOGGED\"", "error 2: no log line \"NEVER LOGGED\" since the last dump or scene load"},
        Answer{"frames -1", "error 2: usage: frames N"}, Answer{"tap nowhere", "error 2: no object \"nowhere\""},
        Answer{"frames 1e12", "error 2: too many frames: 1000000000000.0"}, Answer{"wait 1e300", "error 2: too many frames: 1e+300"},
        Answer{"frames 2", "ok"}, Answer{"tap cell 1e30 0", "error 2: no cell at column -1, row 0"},
        // Headless, play is a wait: there is no clock to play on.
        Answer{"play 0.25", "ok"}, Answer{"play -1", "error 2: usage: play SECONDS (0 to 86400)"},
        Answer{"expect \"unterminated", "error 2: unterminated string"},
        // Numbers of any length in addresses name nothing; they never end the run.
        Answer{"get @SpriteRenderer#99999999999999999999999.sprite", "error 2: no @SpriteRenderer#18446744073709551615 in the scene"},
        Answer{"get Tower:Dropdown.options[99999999999999999999]",
               "error 2: index [...] out of range in \"options[99999999999999999999]\""},
        Answer{"get Canvas#99999999999999.name", "error 2: no object \"Canvas#99999999999999\""},
        Answer{"get @SpriteRenderer#x.sprite", "error 2: bad index in \"@SpriteRenderer#x\""},
        // Quoted names reach objects with spaces; a reference goes on into a picked component.
        Answer{"get \"Main Camera\".name", "ok \"Main Camera\""}, Answer{"get \"Main Camera\"", "ok \"Main Camera\""},
        Answer{"get Tower:Dropdown.captionText:Text.text", "ok \"slow\""},
        Answer{"get Tower:Dropdown.captionText:Image", "error 2: no Image on \"Tower/Caption\""},
        Answer{"get Tower:Dropdown.captionText:Transform.localPosition", "ok [0.0,0.0,0.0]"},
        // count and @Type#k count the same components: the inactive image too.
        Answer{"count @Image", "ok 4"}, Answer{"get @Image#3", "ok \"Canvas/Hidden\""}, Answer{"expect count @Image == 4", "ok"},
        Answer{"count Tower:Dropdown.options", "ok 2"}, Answer{"expect color Canvas/Title == 1 1 1 1", "ok"},
        // Argument counts come from the command table.
        Answer{"get", "error 2: usage: get SELECTOR.field"}, Answer{"release now", "error 2: usage: release"},
        Answer{"expect count @Image ==", "error 2: usage: expect count SELECTOR OP N"},
        // Values too deep or beyond a type's range are errors with a reason.
        Answer{"dropdown Canvas/Languages 1e30", "error 2: the value must be a whole number (an option's index)"},
        Answer{"slider Canvas/Volume 1e300", "error 2: the value must be a number"},
        Answer{"prefs set Money 4294967298", "error 2: a preference int is within -2147483648..2147483647"}),
    [](const auto& info) {
        // Test names may not hold punctuation, so it becomes underscores. The index keeps names
        // unique: the "expect text" lines with == and != turn into the same string. The cast
        // matters because isalnum is undefined for negative char values.
        std::string n;
        for (char c : std::string(info.param.line))
            n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n + "_" + std::to_string(info.index);
    });

// One runner serves all the lines of a test, so what a command leaves behind, such as the log mark
// moved by dump, is there for the next.
class RunnerTest : public HeadlessFixture {
protected:
    RunnerTest() : HeadlessFixture(testDataDir()) {}
    std::string run(const std::string& line) {
        bool failed = false;
        // Numbers lines from 1. The failed flag is dropped, as these tests judge by the answer's
        // text.
        return runner.execute(line, ++lineNo, failed);
    }
    // Has to be declared before runner: members are initialised in declaration order, and runner's
    // initialiser takes this stream.
    std::ostringstream out;
    ScenarioRunner runner{engine, out};
    int lineNo = 0;
};

TEST_F(RunnerTest, ExpectLogSeesWhatASceneLoadLoggedBeforeAndInItsFirstFrame) {
    std::string file = testDataDir() + "/runtime/bad/unknown_field.json";
    EXPECT_EQ(run("scene-file " + file), "ok");
    EXPECT_EQ(run("expect log \"SCENE: [" + file + " / A] Text.colour: unknown field \\\"colour\\\" on Text\""), "ok");
    ASSERT_EQ(run("dump").rfind("ok ", 0), 0u); // a dump moves the mark
    // rfind at position 0 gives either 0 or npos, so "not npos" means the answer begins with
    // "error": the same line that was found before the dump is now behind the mark.
    EXPECT_NE(run("expect log \"SCENE: [" + file + " / A] Text.colour: unknown field \\\"colour\\\" on Text\"").rfind("error", 0),
              std::string::npos);
}

TEST_F(RunnerTest, ValuesNestedTooDeepAreOneErrorAndTheRunGoesOn) {
    ASSERT_EQ(run("scene RuntimeUi"), "ok");
    // 200 is moderately past the limit of 128; 200000 is deep enough to exhaust the stack of a
    // parser that recursed without a limit.
    for (size_t depth : {size_t(200), size_t(200000)}) {
        std::string deep = std::string(depth, '[') + std::string(depth, ']');
        std::string answer = run("set Board:SpriteRenderer.color " + deep);
        EXPECT_NE(answer.find("nested deeper than 128 levels"), std::string::npos) << answer.substr(0, 200);
    }
    EXPECT_EQ(run("get Board.name"), "ok \"Board\"");
}

TEST_F(RunnerTest, InvalidUtf8InALineIsRepairedSoTheDumpStillWorks) {
    ASSERT_EQ(run("scene RuntimeUi"), "ok");
    // 0xFF and 0xFE never occur in UTF-8, so each becomes its own replacement character, EF BF BD,
    // and two are expected below. The lone 0xC3 in the next command starts a two-byte sequence
    // that never finishes and becomes one.
    EXPECT_EQ(run("prefs set Language \"\xff\xfe\""), "ok");
    EXPECT_EQ(run("set Canvas/Title:Text.text \"a\xc3\""), "ok");
    std::string dump = run("dump");
    ASSERT_EQ(dump.rfind("ok ", 0), 0u);
    json state = json::parse(dump.substr(3), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["prefs"]["Language"], "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(state["texts"]["Canvas/Title"], "a\xef\xbf\xbd");
}

// =============================================================================================
// [SECTION] validation
// =============================================================================================

TEST(ValidateTest, RuntimeTestScenesAndTemplatesValidateWithoutErrors) {
    std::string output;
    // The exit code is ignored on purpose, since errors in other folders may change it; only the
    // output is judged.
    runBinary("--validate --data \"" + std::string(GRIDHOLD_TEST_DATA) + "\"", output);
    // Other folders' data may be work in progress; the runtime's own files must be clean.
    for (const std::string& l : lines(output)) {
        if (l.rfind("error", 0) != 0) continue;
        EXPECT_EQ(l.find("Runtime"), std::string::npos) << l;
    }
    // Shows that validation really reported. A binary that failed to start would print no error
    // lines either and would pass the loop above.
    EXPECT_NE(output.find("validation "), std::string::npos) << output;
}

} // namespace
} // namespace gh::test
