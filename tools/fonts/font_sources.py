"""Which file is made from what: the one table of the converter."""

from dataclasses import dataclass

HERSHEY_PACKAGE = "hershey-fonts-data"
HERSHEY_DIR = "/usr/share/hershey-fonts"


@dataclass(frozen=True)
class TextFontSource:
    name: str  # output file
    kind: str  # "letters", "swedish", "symbols1", "symbols2"
    sets: tuple  # Hershey sets used (file names without ".jhf")
    description: str


@dataclass(frozen=True)
class OutlineFontSource:
    name: str
    package: str
    path: str
    licence: str
    description: str
    stencil: bool = False


TEXT_FONTS = [
    TextFontSource("simplex.fnt", "letters", ("rowmans",), "Roman simplex"),
    TextFontSource("duplex.fnt", "letters", ("rowmand",), "Roman duplex"),
    TextFontSource("complex.fnt", "letters", ("timesr",), "Roman complex"),
    TextFontSource("triplex.fnt", "letters", ("rowmant",), "Roman triplex"),
    TextFontSource(
        "greek.fnt", "letters", ("greek",), "Greek simplex, Latin keys (a = alpha, b = beta, ...)"
    ),
    TextFontSource("script.fnt", "letters", ("scriptc",), "Script complex"),
    TextFontSource("gotheng.fnt", "letters", ("gothiceng",), "Gothic English"),
    TextFontSource("cyrillic", "letters", ("cyrillic",), "Cyrillic complex, Latin keys"),
    TextFontSource("gothger", "letters", ("gothicger",), "Gothic German"),
    TextFontSource("gothita", "letters", ("gothicita",), "Gothic Italian"),
    TextFontSource(
        "swedish",
        "swedish",
        ("rowmans",),
        "Roman simplex with the Swedish letters at their ISO 8859-1 codes",
    ),
    TextFontSource(
        "symbols1",
        "symbols1",
        ("markers", "mathlow", "astrology", "symbolic"),
        "the chart symbols 1 to 128",
    ),
    TextFontSource(
        "symbols2",
        "symbols2",
        ("astrology", "meteorology", "music", "symbolic"),
        "astronomical, zodiac, weather, music and other signs as a text font",
    ),
]

_ROBOTO = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
_GYRE = "/usr/share/texmf/fonts/opentype/public/tex-gyre"

OUTLINE_FONTS = [
    OutlineFontSource(
        "swiss.fnt",
        "fonts-roboto-unhinted",
        f"{_ROBOTO}/Roboto-Regular.ttf",
        "Apache-2.0",
        "sans serif, regular",
    ),
    OutlineFontSource(
        "swissl.fnt",
        "fonts-roboto-unhinted",
        f"{_ROBOTO}/Roboto-Light.ttf",
        "Apache-2.0",
        "sans serif, light",
    ),
    OutlineFontSource(
        "swissb.fnt",
        "fonts-roboto-unhinted",
        f"{_ROBOTO}/Roboto-Bold.ttf",
        "Apache-2.0",
        "sans serif, bold",
    ),
    OutlineFontSource(
        "humanb.fnt",
        "fonts-open-sans",
        "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
        "Apache-2.0",
        "humanist sans serif, bold",
    ),
    OutlineFontSource(
        "aldine.fnt",
        "fonts-ebgaramond",
        "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf",
        "OFL-1.1",
        "old-style roman",
    ),
    OutlineFontSource(
        "aldini.fnt",
        "fonts-ebgaramond",
        "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf",
        "OFL-1.1",
        "old-style italic",
    ),
    OutlineFontSource(
        "centry.fnt",
        "fonts-texgyre",
        f"{_GYRE}/texgyreschola-regular.otf",
        "GUST-Font-License",
        "schoolbook roman",
    ),
    OutlineFontSource(
        "ocr.fnt",
        "fonts-ocr-a",
        "/usr/share/fonts/truetype/ocr-a/OCRA.ttf",
        "public domain",
        "OCR-A",
    ),
    OutlineFontSource(
        "geomtr.fnt",
        "fonts-texgyre",
        f"{_GYRE}/texgyreadventor-regular.otf",
        "GUST-Font-License",
        "geometric sans serif",
    ),
    OutlineFontSource(
        "stncil.fnt",
        "fonts-roboto-slab",
        "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf",
        "Apache-2.0",
        "stencil: a bold slab serif with every counter cut open",
        stencil=True,
    ),
]

# Width of the stencil ties in item units (thousandths of the em).
STENCIL_TIE = 80

NOTICE_NAME = "NOTICE"
OUTPUTS = [f.name for f in TEXT_FONTS] + [f.name for f in OUTLINE_FONTS] + [NOTICE_NAME]


def hershey_path(hershey_dir, name):
    return f"{hershey_dir}/{name}.jhf"


def source_paths(hershey_dir=HERSHEY_DIR):
    """(package, path) of every input file."""
    sets = sorted({s for f in TEXT_FONTS for s in f.sets})
    return [(HERSHEY_PACKAGE, hershey_path(hershey_dir, s)) for s in sets] + [
        (f.package, f.path) for f in OUTLINE_FONTS
    ]
