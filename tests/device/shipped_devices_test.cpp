// The byte-stream devices of the shipped grafcap, judged by the real tools:
// an empty document gives a valid empty page, and a filled polygon with a
// polyline appears where it was drawn. Every page is rendered to a PPM image
// by Ghostscript, through the format's own tool when it is not PostScript.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "device/capability_set.h"
#include "device/device_dispatcher.h"
#include "device/drawing_state.h"
#include "device_test_support.h"
#include "draw_session_support.h"

namespace qor::test {
namespace {

namespace NumCap = device::NumCap;
namespace StrCap = device::StrCap;

struct Pixel {
    int red, green, blue;
};

// A PPM image (P6, 8 bits) read into memory.
struct Image {
    int width = 0, height = 0;
    std::string data;
    Pixel at(int x, int y) const {
        std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
        return {static_cast<unsigned char>(data[i]), static_cast<unsigned char>(data[i + 1]),
                static_cast<unsigned char>(data[i + 2])};
    }
    bool anyDark() const {
        for (char c : data)
            if (static_cast<unsigned char>(c) < 128) return true;
        return false;
    }
};

// Reads a PPM image (P6, 8 bits; comments allowed in the header).
Image readPpm(const std::string &path) {
    Image image;
    std::string bytes = readFile(path);
    std::size_t at = 0;
    auto number = [&]() {
        for (;;) {
            while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
            if (at < bytes.size() && bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') ++at;
                continue;
            }
            break;
        }
        int value = 0;
        while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])))
            value = value * 10 + (bytes[at++] - '0');
        return value;
    };
    if (bytes.compare(0, 2, "P6") != 0) return image;
    at = 2;
    int width = number();
    int height = number();
    number();  // maximum value
    ++at;      // the single blank after the header
    if (at + 3u * width * height > bytes.size()) return image;
    image.width = width;
    image.height = height;
    image.data = bytes.substr(at);
    return image;
}

int run(const std::string &command) {
    return std::system((command + " 2>tool.err").c_str());
}

struct DeviceCase {
    const char *device;
    const char *toPostScript;  // the format's tool writing PostScript, or null
    const char *ghostscriptOptions;
    bool filled;  // the device fills polygons in colour
    friend void PrintTo(const DeviceCase &c, std::ostream *os) { *os << c.device; }
};

const DeviceCase kDevices[] = {
    {"ps", nullptr, "", true},
    {"eps", nullptr, "-dEPSCrop", true},
    {"svg", "rsvg-convert -f ps -o page.ps page.out", "", true},
    {"hpgl", "hp2xx -q -m eps -f page.ps page.out", "-dEPSCrop", true},
    {"tek4014", "tek2plot -T ps page.out > page.ps", "", false},
};

// Renders page.out of the device into page.ppm; false when a tool fails.
bool render(const DeviceCase &c) {
    std::string postscript = "page.out";
    if (c.toPostScript != nullptr) {
        if (run(c.toPostScript) != 0) return false;
        postscript = "page.ps";
    }
    return run(std::string("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r36 ") +
               c.ghostscriptOptions + " -sOutputFile=page.ppm " + postscript) == 0;
}

// Draws, in device coordinates, a red square over the middle third of the
// viewport and a blue polyline across it.
int drawScene(core::Template &) {
    const device::CapabilitySet &set = device::capabilities();
    int left = set.number(NumCap::lv), right = set.number(NumCap::rv);
    int bottom = set.number(NumCap::bv), top = set.number(NumCap::tv);
    int x0 = left + (right - left) / 3, x1 = left + 2 * (right - left) / 3;
    int y0 = bottom + (top - bottom) / 3, y1 = bottom + 2 * (top - bottom) / 3;
    auto i = device::integerArgument;
    device::DrawingState &state = device::drawingState();
    const int fill[] = {255, 0, 0}, line[] = {0, 0, 255};
    for (int k = 0; k < 3; ++k) {
        state.attributes[device::Attribute::FillRed + k] = fill[k];
        state.attributes[device::Attribute::LineRed + k] = line[k];
    }
    bool trueColour = set.number(NumCap::CT) != 0;
    device::send(StrCap::cf, trueColour ? std::initializer_list<ArgEntry>{i(1), i(255), i(0), i(0)}
                                        : std::initializer_list<ArgEntry>{i(2)});
    device::send(StrCap::gm, {i(x0), i(y0)});
    device::send(StrCap::gb, {i(4)});
    device::send(StrCap::gs, {i(x0), i(y0)});
    device::send(StrCap::gs, {i(x1), i(y0)});
    device::send(StrCap::gs, {i(x1), i(y1)});
    device::send(StrCap::gs, {i(x0), i(y1)});
    device::send(StrCap::ge, {i(x0), i(y0)});
    device::send(StrCap::cc, trueColour ? std::initializer_list<ArgEntry>{i(2), i(0), i(0), i(255)}
                                        : std::initializer_list<ArgEntry>{i(4)});
    device::send(StrCap::pb, {i(left), i(bottom), i(3)});
    device::send(StrCap::ps, {i(x0), i(y1)});
    device::send(StrCap::ps, {i(right), i(top)});
    device::send(StrCap::pe, {i(right), i(top)});
    device::send(StrCap::ms, {i(left), i(top)});
    device::send(StrCap::ds, {i(left), i(top), i(x0), i(y1)});
    return 0;
}

class ShippedDevice : public SessionTest, public ::testing::WithParamInterface<DeviceCase> {
  protected:
    ScopedEnv grafcap_{"GRAFCAP", QOR_SHIPPED_GRAFCAP};
};

TEST_P(ShippedDevice, EmptyDocumentGivesAnEmptyPage) {
    const DeviceCase &c = GetParam();
    ASSERT_EQ(ggDevice(c.device, "page.out"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    ASSERT_TRUE(render(c)) << readFile("tool.err");
    Image image = readPpm("page.ppm");
    ASSERT_GT(image.width, 0);
    EXPECT_FALSE(image.anyDark());
}

TEST_P(ShippedDevice, PolygonAndPolylineAppear) {
    const DeviceCase &c = GetParam();
    ASSERT_EQ(ggDevice(c.device, "page.out"), 0);
    ASSERT_EQ(drawWith(&drawScene), 0);
    ASSERT_TRUE(render(c)) << readFile("tool.err");
    Image image = readPpm("page.ppm");
    ASSERT_GT(image.width, 0);
    EXPECT_TRUE(image.anyDark());
    if (!c.filled) return;
    Pixel centre = image.at(image.width / 2, image.height / 2);
    EXPECT_GT(centre.red, 128);
    EXPECT_LT(centre.green, 128);
    Pixel corner = image.at(2, image.height - 3);
    EXPECT_GT(corner.green, 128) << "outside the square the page stays white";
}

INSTANTIATE_TEST_SUITE_P(Devices, ShippedDevice, ::testing::ValuesIn(kDevices));

}  // namespace
}  // namespace qor::test
