// expect link "URL" · expect no-link: the links the device was asked to open during the script.
// They are read in order: each passing `expect link` takes the next link not yet taken, which
// must be URL; `expect no-link` holds when every link opened so far has been taken. A restart
// keeps the device, and with it the links.

#include "app/runner/ScenarioRunner.h"
#include "engine/platform/PlatformService.h"
#include "engine/reflect/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& OpenedUrls(ScenarioRunner& runner) {
    return runner.engine().GetService<PlatformService>().device().OpenedUrls();
}

Outcome ExpectLink(std::size_t& taken, ScenarioRunner& runner, const ScriptLine& line, std::size_t first) {
    if (line.words.size() != first + 1 || !line.words[first].quoted) {
        return Outcome::Wrong("usage: expect link \"URL\"");
    }
    const std::vector<std::string>& urls = OpenedUrls(runner);
    if (taken >= urls.size()) {
        return Outcome::Fail(urls.empty() ? "no link opened"
                                          : "no link opened after " + Value(urls.back()).dump());
    }
    if (urls[taken] != line.words[first].text) {
        return Outcome::Fail("the next link opened was " + Value(urls[taken]).dump());
    }
    ++taken;
    return Outcome::Pass();
}

Outcome ExpectNoLink(std::size_t taken, ScenarioRunner& runner, const ScriptLine& line, std::size_t first) {
    if (line.words.size() != first) {
        return Outcome::Wrong("usage: expect no-link");
    }
    const std::vector<std::string>& urls = OpenedUrls(runner);
    if (taken >= urls.size()) {
        return Outcome::Pass();
    }
    std::string opened;
    for (std::size_t i = taken; i < urls.size(); ++i) {
        opened += (opened.empty() ? "" : ", ") + Value(urls[i]).dump();
    }
    return Outcome::Fail("opened " + opened);
}

} // namespace

void AddLinkCommands(ScenarioRunner& runner) {
    auto taken = std::make_shared<std::size_t>(0);
    runner.AddCondition("link", [taken](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectLink(*taken, r, line, first);
    });
    runner.AddCondition("no-link", [taken](ScenarioRunner& r, const ScriptLine& line, std::size_t first) {
        return ExpectNoLink(*taken, r, line, first);
    });
}
