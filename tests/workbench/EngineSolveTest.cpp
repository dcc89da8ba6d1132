// SPDX-License-Identifier: GPL-3.0-or-later
// The solve request to an external engine, run on a scripted conversation:
// the calls in their order, the error of each step that fails, and the link
// closed however the request ends.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineSolveU.h"
#include "ErrorOf.h"

using namespace workbench;

namespace {

// A conversation whose links succeed or fail in the order given, and that
// records every call.
class ScriptedConversation : public enginelink::TEngineConversation {
public:
    ScriptedConversation(std::vector<bool> links, bool executes) : FLinks(std::move(links)), FExecutes(executes) {}

    bool SetLink(const std::string& service, const std::string& topic, const enginelink::TWaitLimit&) override
    {
        Calls.push_back("link " + service + " " + topic);
        const bool linked = FNext < FLinks.size() && FLinks[FNext];
        ++FNext;
        return linked;
    }
    bool ExecuteMacro(const std::string& command) override
    {
        Calls.push_back("execute " + command);
        return FExecutes;
    }
    std::optional<std::string> RequestData(const std::string& item) override
    {
        Calls.push_back("request " + item);
        return std::nullopt;
    }
    void CloseLink() override { Calls.push_back("close"); }

    std::vector<std::string> Calls;

private:
    std::vector<bool> FLinks;
    size_t FNext = 0;
    bool FExecutes;
};

struct SolveCase {
    const char* name;
    std::vector<bool> links;
    bool executes;
    std::string error;
    std::vector<std::string> calls;
};

}  // namespace

TEST(EngineSolve, EachStepInItsOrderAndTheErrorOfTheStepThatFails)
{
    const std::string test = "link Ordan minimax,n,y";
    const std::vector<SolveCase> cases = {
        {"the first test links", {true, true}, true, "no error", {test, test, "leaving", "execute r13,D28", "close", "close"}},
        {"the second test links", {false, true, true}, true, "no error", {test, test, test, "leaving", "execute r13,D28",
                                                                   "close", "close"}},
        {"no test links", {false, false}, true, "Connessione al server fallita", {test, test, "close"}},
        {"the board's link fails", {true, false}, true, "Connessione al motore fallita", {test, test, "close"}},
        {"the board is not sent", {true, true}, false, "Errore nella trasmissione dei dati",
         {test, test, "leaving", "execute r13,D28", "close", "close"}},
    };
    TEngineSettings settings;
    settings.EngineMode = enginelink::ExternalEngine;
    settings.ServiceName = "Ordan";
    settings.Algorithm = 0;
    settings.AskTime = false;
    for (const SolveCase& c : cases) {
        ScriptedConversation conversation(c.links, c.executes);
        const auto leaving = [&conversation] { conversation.Calls.push_back("leaving"); };
        EXPECT_EQ(testcommon::ErrorOf([&] {
                      SendSolveRequest(conversation, settings, "r13,D28", enginelink::TWaitLimit::Within(1000), leaving);
                  }),
                  c.error)
            << c.name;
        EXPECT_EQ(conversation.Calls, c.calls) << c.name;
    }
}

TEST(EngineSolve, TheLinkIsTriedTwiceAtMost)
{
    TEngineSettings settings;
    for (const std::vector<bool>& links : {std::vector<bool>{true}, {false, true}, {false, false}}) {
        ScriptedConversation conversation(links, true);
        EXPECT_EQ(OpenEngineLink(conversation, "Taveloq", settings, enginelink::TWaitLimit::Within(1000)),
                  links.back());
        EXPECT_EQ(conversation.Calls, std::vector<std::string>(links.size(), "link Taveloq alfabeta,y,y"));
    }
}
