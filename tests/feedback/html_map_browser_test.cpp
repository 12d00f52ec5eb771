// The client-side image map in a real browser: headless Chromium opens the
// exported page and clicks the middle of each tagged object and a point
// outside every region; each click must follow the object's URL, as the
// browser resolves it, and the outside click none.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "export_fixture.h"

namespace qor::test {
namespace {

constexpr const char *kChromium = "/usr/bin/chromium";

struct Click {
    int x, y;  // page thousandths
    const char *followed;
};

// The free page without a chart tag or a default URL, so that a click off
// the objects follows nothing.
const Click kClicks[] = {
    {200, 250, "http://qor.test/shape?n=1&chart=1"},              // filled rectangle
    {600, 200, "http://qor.test/shape?n=2&kind=%22triangle%22"},  // triangle
    {500, 625, "http://qor.test/line%20number%203"},              // on the polyline
    {800, 400, "http://qor.test/arc/4/9"},                        // top of the arc
    {400, 500, "http://qor.test/outline%3C5%3E"},                 // inside the outline
    {500, 920, "http://qor.test/title?line=1&type=12"},           // the title's text
    {200, 800, "http://qor.test/boxed's"},                        // the boxed text
    {875, 800, "none"},                                           // the untagged disc
    {50, 50, "none"},                                             // empty page
};

// Runs the click script and gives its answer per point.
std::map<std::string, std::string> clickInChromium(const std::string &page,
                                                   const std::vector<std::string> &points) {
    std::string command = "node " QOR_BROWSER_DIR "/click_map.mjs . " + page;
    for (const std::string &p : points) command += " " + p;
    command += " 2>click.log";
    std::map<std::string, std::string> answers;
    FILE *out = ::popen(command.c_str(), "r");
    if (out == nullptr) return answers;
    char line[2048];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const std::size_t space = text.find(' ');
        if (space != std::string::npos) answers[text.substr(0, space)] = text.substr(space + 1);
    }
    EXPECT_EQ(::pclose(out), 0) << fileText("click.log");
    return answers;
}

class HtmlMapInChromium : public ExportTest {};

TEST_F(HtmlMapInChromium, EachClickFollowsTheLinkOfTheObjectUnderIt) {
    if (!fileExists(kChromium)) GTEST_SKIP() << "no Chromium at " << kChromium;
    ASSERT_EQ(freePage(false), 0);
    ASSERT_EQ(ggExportGIFImageMap(5, "page"), 0);
    std::vector<std::string> points;
    for (const Click &c : kClicks)
        points.push_back(std::to_string(pixelColumn(c.x)) + "," + std::to_string(pixelRow(c.y)));
    const std::map<std::string, std::string> answers = clickInChromium("page.html", points);
    for (std::size_t i = 0; i < std::size(kClicks); ++i) {
        const auto found = answers.find(points[i]);
        ASSERT_NE(found, answers.end()) << "no answer for " << points[i];
        EXPECT_EQ(found->second, kClicks[i].followed) << "at " << points[i];
    }
}

}  // namespace
}  // namespace qor::test
