/*
 * Turns a document into the line format that the chart file reader takes apart again, working down
 * from document to kind, object and field and appending everything to one buffer. The field type
 * in the kind table picks the text form of a field; the arrays of data values and error values are
 * instead spread over the last lines of their record.
 */
#include "files/chart_file_writer.h"

#include "core/data_sets.h"
#include "files/chart_file_lines.h"
#include "files/number_text.h"

namespace qor::files {

namespace {

using core::ChartObject;
using core::FieldType;

void writeInteger(ByteBuffer &out, std::int32_t value) {
    char text[kNumberTextSize];
    out.append(text, static_cast<std::size_t>(formatInteger(value, text)));
    out.push_back('\n');
}

void writeReal(ByteBuffer &out, float value) {
    char text[kNumberTextSize];
    out.append(text, static_cast<std::size_t>(formatReal(value, text)));
    out.push_back('\n');
}

void writeText(ByteBuffer &out, const char *text) {
    if (text != nullptr) {
        for (const char *p = text; *p != '\0'; ++p) {
            switch (*p) {
                // A text has to stay on its line, or the fields after it would be read one place
                // off: "a", carriage return, line feed, "b" is written as "a b".
                case '\n':
                    out.push_back(' ');
                    break;
                case '\r':
                case kEndOfRecord:
                case kArrayMarker:
                case kEndOfFile:
                    break;
                default:
                    out.push_back(*p);
            }
        }
    }
    // A null text still gets its line, the same empty one as an empty text, so the following
    // fields keep their places.
    out.push_back('\n');
}

// A real array of an ordinary field: the array marker, each element as an
// integer on a line of its own, then the field's line end.
void writeMarkedArray(ByteBuffer &out, const float *array) {
    out.push_back(kArrayMarker);
    int count = core::blockCount(array);
    char text[kNumberTextSize];
    for (int i = 1; i <= count; ++i) {
        out.push_back('\n');
        out.append(text,
                   static_cast<std::size_t>(formatInteger(truncateToInteger(array[i]), text)));
    }
    out.push_back('\n');
}

void writeField(ByteBuffer &out, const ChartObject &object, int k) {
    switch (core::kindInfo(object.kind).defaults[k - 1].type) {
        case FieldType::Integer:
        case FieldType::Position:
            writeInteger(out, object.integer(k));
            break;
        case FieldType::Real:
            writeReal(out, object.real(k));
            break;
        case FieldType::Text:
            writeText(out, object.text(k));
            break;
        case FieldType::RealArray:
            writeMarkedArray(out, object.array(k));
            break;
    }
}

// Data values and error values: their values one per line after the other
// fields, a missing value as an empty line, no count and no marker.
void writeValueLines(ByteBuffer &out, const float *array) {
    int count = core::blockCount(array);
    for (int i = 1; i <= count; ++i) {
        if (core::isMissingValue(array[i]))
            out.push_back('\n');
        else
            writeReal(out, array[i]);
    }
}

void writeObject(ByteBuffer &out, const ChartObject &object) {
    out.append(core::kindInfo(object.kind).code);
    out.push_back('\n');
    const int fields = object.fieldCount;
    if (object.kind == core::kDataValues || object.kind == core::kErrorBar) {
        // The loop stops before the last field, the value array, which has to end the record: the
        // reader takes the lines up to the end-of-record line as its values.
        for (int k = 1; k < fields; ++k) writeField(out, object, k);
        writeValueLines(out, object.array(fields));
    } else {
        for (int k = 1; k <= fields; ++k) writeField(out, object, k);
    }
    out.push_back(kEndOfRecord);
    out.push_back('\n');
}

void writeKind(ByteBuffer &out, const core::Template &doc, int kind) {
    for (const ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        writeObject(out, *o);
}

}  // namespace

void writeChartFile(const core::Template &doc, ByteBuffer &out) {
    out.append(kChartFileHeader);
    // The version goes first because the reader treats records met before it as old ones and
    // converts their number formats.
    writeKind(out, doc, core::kVersionRecord);
    // A kind with no fields marks the end of the kinds table, so no count is needed here.
    for (int kind = 0; doc.kinds[kind].fieldCount != 0; ++kind)
        if (kind != core::kVersionRecord) writeKind(out, doc, kind);
}

}  // namespace qor::files
