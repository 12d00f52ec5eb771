"""The NOTICE file installed beside the fonts: for every file the source it
was made from, the source's copyright notice, and the licence texts, as the
licences of the sources ask."""

import textwrap

from fontTools.ttLib import TTFont

from font_sources import HERSHEY_PACKAGE, OUTLINE_FONTS, TEXT_FONTS

COPYRIGHT_NAME_ID = 0
LICENCE_NAME_ID = 13

# Where Debian keeps the full text of each licence: a file, or the licence
# paragraph of a package's copyright file.
LICENCE_TEXTS = {
    "Apache-2.0": ("file", "/usr/share/common-licenses/Apache-2.0"),
    "OFL-1.1": ("paragraph", "/usr/share/doc/fonts-ebgaramond/copyright", "OFL-1.1"),
    "GUST-Font-License": (
        "paragraph",
        "/usr/share/doc/fonts-texgyre/copyright",
        "GUST-Font-License",
    ),
    "hershey": ("paragraph", f"/usr/share/doc/{HERSHEY_PACKAGE}/copyright", "hershey-license"),
}


def copyright_paragraph(path, licence):
    """The text of the first "License: NAME" field of a Debian copyright file
    that carries the text on its continuation lines."""
    lines = open(path, encoding="utf-8").read().splitlines()
    for i, line in enumerate(lines):
        if line.strip() != f"License: {licence}" or line.startswith(" "):
            continue
        body = []
        for follow in lines[i + 1 :]:
            if not follow.startswith((" ", "\t")):
                break
            text = follow[1:]
            body.append("" if text.strip() == "." else text)
        if body:
            return "\n".join(body).rstrip() + "\n"
    raise ValueError(f"{path}: no text for licence {licence}")


def licence_text(name):
    kind, path, *rest = LICENCE_TEXTS[name]
    if kind == "file":
        return open(path, encoding="utf-8").read()
    return copyright_paragraph(path, rest[0])


def _short(text):
    """A name-table entry without the licence text that some fonts copy into
    it: that text follows in full at the end."""
    cut = text.find(" ---")
    return text if cut < 0 else text[:cut] + " (the licence text follows below)"


def _name(font, name_id):
    record = font["name"].getDebugName(name_id)
    return record.strip() if record else ""


def notice_text(hershey_dir):
    out = ["Font files of qor and where they come from", "=" * 42, ""]
    out.append(
        f"Text fonts (from the Hershey fonts, Debian package {HERSHEY_PACKAGE}, "
        f"files in {hershey_dir}):"
    )
    for f in TEXT_FONTS:
        out.append(f"  {f.name:<12} {f.description}; from {', '.join(s + '.jhf' for s in f.sets)}")
    out += [
        "",
        "  The Hershey Fonts were originally created by Dr. A. V. Hershey while",
        "  working at the U. S. National Bureau of Standards. The format of the font",
        "  data they were converted from was originally created by James Hurt,",
        "  Cognition, Inc. Licence of that data:",
        "",
    ]
    out += ["    " + line if line else "" for line in licence_text("hershey").splitlines()]
    out += ["", "Outline fonts (converted from, and so modified versions of, these fonts):", ""]
    used = []
    for f in OUTLINE_FONTS:
        font = TTFont(f.path, lazy=True)
        out.append(f"  {f.name:<12} {f.description}; from {f.path} (Debian package {f.package})")
        out.append(f"               licence: {f.licence}")
        for name_id in (COPYRIGHT_NAME_ID, LICENCE_NAME_ID):
            text = _short(" ".join(_name(font, name_id).split()))
            if text:
                out += textwrap.wrap(text, 76, initial_indent=" " * 15, subsequent_indent=" " * 15)
        if f.licence in LICENCE_TEXTS and f.licence not in used:
            used.append(f.licence)
    for name in used:
        out += ["", "-" * 72, f"{name}", "-" * 72, "", licence_text(name).rstrip()]
    return "\n".join(out) + "\n"
