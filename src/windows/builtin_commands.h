// The command set of the built-in driver. A capability addresses a command by
// two letters whose byte values add up to the command's number, so any pair
// with the right sum names the same command.
#pragma once

#include <cstdint>
#include <string_view>

namespace qor::windows {

enum class BuiltinCommand : std::uint8_t {
    PenWidth,
    LineColour,
    PolygonBegin,
    FillColour,
    PolygonEnd,
    PenStyle,
    Message,
    PolylineBegin,
    Font,
    PolylineEnd,
    Segment,
    StartOfPicture,
    EndOfPicture,
    Close,
    PolylinePoint,
    PolygonPoint,
    TextAlignment,
    TextPosition,
    Mapping,
    FontHeight,
    Text,
    HotRegionBegin,
    HotRegionEnd,
};

struct BuiltinCommandInfo {
    int sum;
    BuiltinCommand command;
    std::string_view name;
};

// One row per letter sum, sorted by sum.
inline constexpr BuiltinCommandInfo kBuiltinCommands[] = {
    {133, BuiltinCommand::PenWidth, "pen width"},
    {134, BuiltinCommand::LineColour, "line colour"},
    {137, BuiltinCommand::PolygonBegin, "polygon begin"},
    {138, BuiltinCommand::FillColour, "fill colour"},
    {140, BuiltinCommand::PolygonEnd, "polygon end"},
    {143, BuiltinCommand::PenStyle, "pen style"},
    {145, BuiltinCommand::Message, "message"},
    {146, BuiltinCommand::PolylineBegin, "polyline begin"},
    {148, BuiltinCommand::Font, "font"},
    {149, BuiltinCommand::PolylineEnd, "polyline end"},
    {150, BuiltinCommand::Segment, "segment"},
    {151, BuiltinCommand::StartOfPicture, "start of picture"},
    {152, BuiltinCommand::EndOfPicture, "end of picture"},
    {153, BuiltinCommand::Close, "close"},
    {154, BuiltinCommand::PolylinePoint, "polyline point"},
    {157, BuiltinCommand::PolygonPoint, "polygon point"},
    {158, BuiltinCommand::TextAlignment, "text alignment"},
    {163, BuiltinCommand::TextPosition, "text position"},
    {165, BuiltinCommand::Mapping, "mapping"},
    {166, BuiltinCommand::FontHeight, "font height"},
    {167, BuiltinCommand::TextPosition, "text position"},
    {172, BuiltinCommand::Text, "text"},
    {175, BuiltinCommand::HotRegionBegin, "hot region begin"},
    {178, BuiltinCommand::HotRegionEnd, "hot region end"},
};

// The command named by a letter pair, or null for a sum without a command.
const BuiltinCommandInfo *findBuiltinCommand(std::uint8_t first, std::uint8_t second);
// The row of a letter sum, or null.
const BuiltinCommandInfo *findBuiltinCommandBySum(int sum);

// The letter pairs that the system itself sends.
inline constexpr std::string_view kStartCommand = "IN";
inline constexpr std::string_view kMappingCommand = "SR";

}  // namespace qor::windows
