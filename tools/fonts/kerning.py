"""Kerning pairs of a font, for the characters a file holds.

Taken from the pair adjustments of the GPOS "kern" feature (glyph pairs and
class pairs, the horizontal advance of the first glyph) or else from the
classic "kern" table. Contextual kerning is left out: the outline format
knows only pairs.
"""

PAIR_ADJUSTMENT = 2
EXTENSION = 9


def _pair_subtables(lookup):
    for sub in lookup.SubTable:
        if lookup.LookupType == EXTENSION:
            if sub.ExtensionLookupType != PAIR_ADJUSTMENT:
                continue
            sub = sub.ExtSubTable
        elif lookup.LookupType != PAIR_ADJUSTMENT:
            continue
        yield sub


def _x_advance(value):
    return (getattr(value, "XAdvance", 0) or 0) if value is not None else 0


class _PairTable:
    """One pair-adjustment subtable, indexed for lookups by glyph name."""

    def __init__(self, sub):
        self.format = sub.Format
        self.coverage = {g: k for k, g in enumerate(sub.Coverage.glyphs)}
        if sub.Format == 1:
            self.pairs = {
                g: {r.SecondGlyph: _x_advance(r.Value1) for r in sub.PairSet[k].PairValueRecord}
                for g, k in self.coverage.items()
            }
        else:
            self.class1 = sub.ClassDef1.classDefs
            self.class2 = sub.ClassDef2.classDefs
            self.records = sub.Class1Record

    def value(self, first, second):
        """The adjustment of the pair, or None when the subtable does not apply."""
        if first not in self.coverage:
            return None
        if self.format == 1:
            return self.pairs[first].get(second)
        c1 = self.class1.get(first, 0)
        c2 = self.class2.get(second, 0)
        return _x_advance(self.records[c1].Class2Record[c2].Value1)


def _gpos_lookups(font):
    if "GPOS" not in font:
        return []
    table = font["GPOS"].table
    if not table.FeatureList or not table.LookupList:
        return []
    indexes = sorted(
        {
            i
            for record in table.FeatureList.FeatureRecord
            if record.FeatureTag == "kern"
            for i in record.Feature.LookupListIndex
        }
    )
    return [table.LookupList.Lookup[i] for i in indexes]


def kerning_pairs(font, glyph_of_code):
    """{(first code, second code): amount in font units} for the pairs with a
    non-zero adjustment."""
    pairs = {}
    codes = sorted(glyph_of_code)
    lookups = _gpos_lookups(font)
    if lookups:
        for lookup in lookups:
            # Within a lookup the first subtable that applies to a pair decides;
            # the lookups' adjustments add up.
            tables = [_PairTable(sub) for sub in _pair_subtables(lookup)]
            for a in codes:
                first = glyph_of_code[a]
                relevant = [t for t in tables if first in t.coverage]
                for b in codes if relevant else ():
                    for table in relevant:
                        value = table.value(first, glyph_of_code[b])
                        if value is not None:
                            if value:
                                pairs[(a, b)] = pairs.get((a, b), 0) + value
                            break
    elif "kern" in font:
        for table in font["kern"].kernTables:
            if getattr(table, "format", 0) != 0:
                continue
            for a in codes:
                for b in codes:
                    value = table.kernTable.get((glyph_of_code[a], glyph_of_code[b]))
                    if value:
                        pairs[(a, b)] = pairs.get((a, b), 0) + value
    return {k: v for k, v in pairs.items() if v}
