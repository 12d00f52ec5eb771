// qor: charts from the command line. Draws chart files on any device of the
// grafcap, makes chart files from data files, exports pictures with their
// image maps, and lists the devices. It uses the library's C interface only.
//
//   qor draw FILE.v --device NAME [--out BASE]
//   qor import DATA.txt --type TYPE [--rows|--columns] [--separator C] [--title TEXT] --out FILE.v
//   qor export FILE.v --format FORMAT [--url TEMPLATE] [--size WxH] --out BASE
//   qor devices
//
// Exit status: 0 success, 1 a usage error, 2 a failure the library reports.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli_options.h"
#include "cli_progress.h"
#include "grafcap_listing.h"
#include "qor32.h"

namespace {

using qor::cli::Arguments;

constexpr int kSuccess = 0;
constexpr int kUsageError = 1;
constexpr int kLibraryFailure = 2;

constexpr const char *kUsage =
    "usage: qor COMMAND [OPTIONS]\n"
    "commands:\n"
    "  draw FILE.v --device NAME [--out BASE]     draw a chart file on a device\n"
    "  import DATA --type TYPE --out FILE.v       make a chart file from a data file\n"
    "  export FILE.v --format FORMAT --out BASE   export a GIF image and its maps\n"
    "  devices                                    list the devices of the grafcap\n"
    "qor COMMAND --help describes a command.\n";

constexpr const char *kDrawHelp =
    "usage: qor draw FILE.v --device NAME [--out BASE]\n"
    "Draws the chart file on the device NAME of the grafcap (qor devices lists\n"
    "them). BASE is the device's output name: a file, \"|command\", \"!\" to\n"
    "discard, or nothing for standard output.\n";

constexpr const char *kImportHelp =
    "usage: qor import DATA --type TYPE [--rows|--columns] [--separator C]\n"
    "                  [--title TEXT] --out FILE.v\n"
    "Reads a data file (a title line, a subtitle line, a line of column labels,\n"
    "then a label and the values of each row) and writes a chart file.\n"
    "TYPE is bar, line, area, xy, pie or highlow. --rows (the default) makes each\n"
    "row a data set, --columns each column. C is the field separator (a tab or\n"
    "two blanks when not given). TEXT replaces the title line of the file.\n";

constexpr const char *kExportHelp =
    "usage: qor export FILE.v --format FORMAT [--url TEMPLATE] [--size WxH] --out BASE\n"
    "FORMAT is gif (GIF89a), gif87a, map (the image map alone), gifmap (GIF89a\n"
    "and its image map) or html (GIF89a, image map and an HTML page with a\n"
    "client-side map). TEMPLATE tags every data item: %ch is the chart, %ds the\n"
    "data set, %di the index, %dv the value. The files are BASE.gif, BASE.map\n"
    "and BASE.html.\n";

constexpr const char *kDevicesHelp =
    "usage: qor devices\n"
    "Lists the devices of the grafcap in use and where that grafcap was found.\n";

// Prints the message to standard error and hands back the exit status, so a command can reject its
// arguments with a single return. The subject is printed with an explicit length because a
// string_view need not end in a zero byte.
int usage(const char *message, std::string_view subject = {}) {
    std::fprintf(stderr, "qor: %s", message);
    if (!subject.empty())
        std::fprintf(stderr, ": %.*s", static_cast<int>(subject.size()), subject.data());
    std::fprintf(stderr, "\n(qor --help for the commands)\n");
    return kUsageError;
}

// The counterpart of usage() for a library call that did not return 0: the code goes into the
// message only, while the exit status is 2 whatever the code was.
int failure(const char *what, std::string_view subject, int code) {
    std::fprintf(stderr, "qor: %s %.*s failed (library code %d)\n", what,
                 static_cast<int>(subject.size()), subject.data(), code);
    return kLibraryFailure;
}

// A session of the library for the life of a command.
class LibrarySession {
  public:
    // Remembers whether ggBegin succeeded, so that ggEnd is called only for a session that really
    // started. Commands must ask started() before any other library call.
    LibrarySession() : started_(ggBegin() == 0) {}
    ~LibrarySession() {
        if (started_) ggEnd();
    }
    // A copy would call ggEnd a second time for the same session.
    LibrarySession(const LibrarySession &) = delete;
    LibrarySession &operator=(const LibrarySession &) = delete;
    bool started() const { return started_; }

  private:
    bool started_;
};

// The chart types the import makes, with the data-set style of their sets.
struct ImportType {
    std::string_view name;
    int chartType;
    int style;  // 0: the type's own
};
// Bar, line and area are all chart type 1 and differ only in the style given to their data sets
// after the import. For example "area" creates type 1 and then sets style 6, while "bar" has style
// 0 and is left as the library made it.
constexpr ImportType kImportTypes[] = {
    {"bar", 1, 0}, {"line", 1, 2}, {"area", 1, 6}, {"xy", 3, 0}, {"pie", 2, 0}, {"highlow", 4, 0},
};
constexpr int kVerticalAxis0 = 1;
constexpr int kFlat = 0;
constexpr int kSubtypeNone = 0;
constexpr int kClustered = 1;
constexpr int kRowsAsSets = 0;
constexpr int kColumnsAsSets = 1;

// Export formats and the numbers of ggExportGIFImageMap.
struct ExportFormat {
    std::string_view name;
    int number;
};
constexpr ExportFormat kExportFormats[] = {
    {"gif87a", 0}, {"gif", 1}, {"map", 2}, {"gifmap", 4}, {"html", 5},
};

int openChartFile(const std::string &file) {
    constexpr int kReplace = 0;
    return ggOpen(file.c_str(), kReplace);
}

// Every argument is checked before the session starts, so a usage error never touches the library.
// After that the order is fixed: open the chart, choose the device, draw.
int drawCommand(Arguments &args) {
    // Help wins over all other arguments, even wrong ones, because it is looked for first. The
    // comma expression prints the text and then yields the exit status.
    if (args.flag("--help")) return std::fputs(kDrawHelp, stdout), kSuccess;
    const auto device = args.value("--device");
    const auto out = args.value("--out");
    // Taken after the options: with "--device ps a.v" an earlier call would return "ps" as the
    // chart file.
    const auto file = args.positional();
    if (!args.error().empty()) return usage(args.error().c_str());
    if (!file) return usage("draw needs a chart file");
    if (!device) return usage("draw needs --device NAME");
    // Anything still here was taken by no call above, such as a misspelled option or a second file
    // name.
    if (!args.rest().empty()) return usage("unexpected argument", args.rest().front());
    LibrarySession session;
    if (!session.started()) return failure("starting", "the library", -1);
    if (int r = openChartFile(*file); r != 0) return failure("reading", *file, r);
    if (int r = ggDevice(device->c_str(), out ? out->c_str() : ""); r != 0)
        return failure("choosing the device", *device, r);
    // Declared after the session, so it is destroyed first and its closing line appears before
    // ggEnd runs. If the draw fails, the failure message is printed before that closing line,
    // since the return value is computed before destructors run.
    qor::cli::ProgressLine progress("drawing " + *file);
    if (int r = ggDraw(1); r != 0) return failure("drawing on", *device, r);
    return kSuccess;
}

// Builds the chart in steps that depend on each other: the chart is created with its type, the
// data file fills it, the data sets get their style, the title is replaced and the result is
// saved. A failure reported on the way returns before ggSave, so no chart file is written by then.
int importCommand(Arguments &args) {
    if (args.flag("--help")) return std::fputs(kImportHelp, stdout), kSuccess;
    const auto type = args.value("--type");
    const bool columns = args.flag("--columns");
    const bool rows = args.flag("--rows");
    const auto separator = args.value("--separator");
    const auto title = args.value("--title");
    const auto out = args.value("--out");
    const auto file = args.positional();
    if (!args.error().empty()) return usage(args.error().c_str());
    if (!file) return usage("import needs a data file");
    if (!type) return usage("import needs --type bar|line|area|xy|pie|highlow");
    if (!out) return usage("import needs --out FILE.v");
    if (rows && columns) return usage("--rows and --columns exclude each other");
    if (separator && separator->size() != 1)
        return usage("--separator takes one character", *separator);
    if (!args.rest().empty()) return usage("unexpected argument", args.rest().front());
    const ImportType *chosen = nullptr;
    for (const ImportType &t : kImportTypes)
        if (t.name == *type) chosen = &t;
    if (chosen == nullptr) return usage("unknown chart type", *type);

    LibrarySession session;
    if (!session.started()) return failure("starting", "the library", -1);
    // Only the types 1 and 4 get the clustered subtype; pie (2) and xy (3) pass 0.
    const bool withSubtype = chosen->chartType == 1 || chosen->chartType == 4;
    if (int r = ggChartType(chosen->chartType, withSubtype ? kClustered : kSubtypeNone,
                            kVerticalAxis0, kFlat);
        r != 0)
        return failure("making a chart of type", *type, r);
    // The cast through unsigned char keeps a character above 127 from becoming a negative int.
    // Zero stands for no separator given, which leaves the default splitting at a tab or two
    // blanks.
    const int sep = separator ? static_cast<unsigned char>((*separator)[0]) : 0;
    if (int r = ggFile(file->c_str(), columns ? kColumnsAsSets : kRowsAsSets, sep); r != 0)
        return failure("importing", *file, r);
    // This has to follow ggFile, because the loop runs over the data sets that exist after the
    // import.
    if (chosen->style != 0) {
        for (int set = 1; set <= grNumDataSets(); ++set) {
            int axis, style, colour, colour2, width, lineStyle, pattern, marker;
            // The present appearance is read first so that axis, colours, width and marker can be
            // passed back unchanged; only the style, line style and pattern are replaced. A set
            // whose appearance cannot be read is skipped and keeps what it has.
            if (grDataAppear(set, &axis, &style, &colour, &colour2, &width, &lineStyle, &pattern,
                             &marker) != 0)
                continue;
            constexpr int kLineStyleSolid = 1;
            constexpr int kPatternSolid = 47;
            ggDataAppear(set, axis, chosen->style, colour, colour2, width, kLineStyleSolid,
                         kPatternSolid, marker);
        }
    }
    // Set after the import, so that it replaces the title line read from the data file.
    if (title) {
        constexpr int kTitleLine = 1, kTitleX = 500, kTitleY = 930;
        if (int r = ggTextLine(kTitleLine, title->c_str(), kTitleX, kTitleY); r != 0)
            return failure("setting the title", *title, r);
    }
    if (int r = ggSave(out->c_str()); r != 0) return failure("writing", *out, r);
    return kSuccess;
}

// Splits at the first 'x', so "800x600" gives width 800 and height 600. In "1x2x3" the second part
// is "2x3", which fails at its 'x'. The outputs are meaningful only when the result is true, as a
// failed parse may already have written to them.
bool parseSize(std::string_view text, int &width, int &height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view digits, int &value) {
        // The length is limited before converting: five digits reach at most 99999, so the int
        // cannot overflow. It also refuses longer spellings with leading zeros, such as "000800".
        if (digits.empty() || digits.size() > 5) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            // "640" builds up as 6, 64, 640.
            value = value * 10 + (c - '0');
        }
        return value > 0 && value <= 65535;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// Follows the same pattern as drawCommand, with the format name and the size also resolved before
// the session starts. The tags and the image size are set after the chart is open and before the
// export, which uses them.
int exportCommand(Arguments &args) {
    if (args.flag("--help")) return std::fputs(kExportHelp, stdout), kSuccess;
    const auto format = args.value("--format");
    const auto url = args.value("--url");
    const auto size = args.value("--size");
    const auto out = args.value("--out");
    const auto file = args.positional();
    if (!args.error().empty()) return usage(args.error().c_str());
    if (!file) return usage("export needs a chart file");
    if (!format) return usage("export needs --format gif|gif87a|map|gifmap|html");
    if (!out) return usage("export needs --out BASE");
    if (!args.rest().empty()) return usage("unexpected argument", args.rest().front());
    const ExportFormat *chosen = nullptr;
    for (const ExportFormat &f : kExportFormats)
        if (f.name == *format) chosen = &f;
    if (chosen == nullptr) return usage("unknown format", *format);
    // These stay 0 when no size was given, and are then never passed on.
    int width = 0, height = 0;
    if (size && !parseSize(*size, width, height))
        return usage("--size takes WIDTHxHEIGHT in pixels (1..65535)", *size);

    LibrarySession session;
    if (!session.started()) return failure("starting", "the library", -1);
    if (int r = openChartFile(*file); r != 0) return failure("reading", *file, r);
    if (url) {
        constexpr int kEveryChart = -1, kEverySet = -1, kEveryIndex = -1;
        if (int r = ggURLDataItemTag(kEveryChart, kEverySet, kEveryIndex, url->c_str()); r != 0)
            return failure("tagging the data items with", *url, r);
    }
    if (size) {
        // The library takes the height first, the reverse of the WIDTHxHEIGHT order on the command
        // line.
        if (int r = ggImageConfigureSize(height, width); r != 0)
            return failure("setting the image size", *size, r);
    }
    qor::cli::ProgressLine progress("exporting " + *file);
    if (int r = ggExportGIFImageMap(chosen->number, out->c_str()); r != 0)
        return failure("exporting to", *out, r);
    return kSuccess;
}

// Needs no library session, because listGrafcap finds and reads the file itself. Finding no
// grafcap still counts as status 2, not as a usage error.
int devicesCommand(Arguments &args) {
    if (args.flag("--help")) return std::fputs(kDevicesHelp, stdout), kSuccess;
    if (!args.error().empty()) return usage(args.error().c_str());
    if (!args.rest().empty()) return usage("unexpected argument", args.rest().front());
    const qor::cli::GrafcapListing listing = qor::cli::listGrafcap();
    if (listing.path.empty()) {
        std::fprintf(stderr, "qor: no grafcap found (GRAFCAP, $KVT/files/grafcap, $KVT/grafcap, "
                             "./grafcap and the installed share/qor/grafcap were tried)\n");
        return kLibraryFailure;
    }
    std::printf("grafcap: %s\n", listing.path.c_str());
    for (const qor::cli::GrafcapDevice &d : listing.devices)
        std::printf("  %-12s %s\n", d.name.c_str(), d.description.c_str());
    return kSuccess;
}

}  // namespace

int main(int argc, char **argv) {
    // The words are views into argv, which outlives them, so nothing is copied here.
    std::vector<std::string_view> words(argv + 1, argv + argc);
    if (words.empty()) return usage("no command given");
    const std::string_view command = words.front();
    // Only a first word of --help lands here; "qor draw --help" goes on to the command, which
    // prints its own text.
    if (command == "--help" || command == "-h") return std::fputs(kUsage, stdout), kSuccess;
    // The command name is left out, or it would be taken as the first positional argument.
    Arguments args(std::vector<std::string_view>(words.begin() + 1, words.end()));
    if (command == "draw") return drawCommand(args);
    if (command == "import") return importCommand(args);
    if (command == "export") return exportCommand(args);
    if (command == "devices") return devicesCommand(args);
    return usage("unknown command", command);
}
