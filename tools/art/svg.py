"""Small helpers to write SVG by hand and render it with rsvg-convert."""

import os
import subprocess
import tempfile

try:  # Pillow (python3-pil) turns the renders into small palette PNGs
    from PIL import Image
except ImportError:
    Image = None


def f(v):
    """Compact number text (stable across runs)."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'{attrs(**kw)}/>')


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def poly(points, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" '
            f'{attrs(**kw)}/>')


def group(items, **kw):
    return f'<g {attrs(**kw)}>' + "".join(items) + "</g>"


def doc(view, width, height, items, defs=()):
    x, y, w, h = view
    d = "<defs>" + "".join(defs) + "</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">{d}' + "".join(items) + "</svg>")


def mix(c1, c2, t):
    """Blend two #rrggbb colours: t = 0 gives c1, 1 gives c2."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def render(svg_text, out_png, width=None, height=None, keep_rgba=False):
    """Render SVG text to a PNG; soft gradients may ask to stay RGBA."""
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as t:
        t.write(svg_text)
        name = t.name
    try:
        cmd = ["rsvg-convert", "-f", "png"]
        if width:
            cmd += ["-w", str(width)]
        if height:
            cmd += ["-h", str(height)]
        cmd += [name, "-o", out_png]
        subprocess.run(cmd, check=True)
    finally:
        os.unlink(name)
    if Image is not None and not keep_rgba and not os.environ.get("NIMBRA_ART_RGBA"):
        palette(out_png)


def palette(png):
    """Rewrite a render as an 8-bit palette PNG (with alpha when it has any);
    flat vector art loses nothing visible and shrinks to about a third."""
    im = Image.open(png)
    im.load()
    if im.mode == "RGBA":
        q = im.quantize(256, method=Image.Quantize.FASTOCTREE)
    else:
        q = im.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT)
    q.save(png, optimize=True)
