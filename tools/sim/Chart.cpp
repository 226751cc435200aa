/*
 * Turns a chart's data into SVG text and has a child process convert the saved file to PNG.
 * RenderSvg makes two passes over the data: the first collects the x and y ranges and rounds y to
 * whole ticks, the second draws through a Frame that maps data units to pixels. Later elements
 * cover earlier ones, so the order is grid, bands, bars, lines, dots and then the legend.
 * WriteChart saves that text first, because rsvg-convert reads it back from disk.
 */
#include "Chart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include <fmt/format.h>

// POSIX leaves this declaration to the program; it is passed on so that the child inherits the
// environment.
extern char** environ;

namespace Nimbra::Sim {

namespace {

// Margins in SVG units for the tick numbers, axis labels and title. The default 1180 by 500 chart
// keeps a plot of 810 by 390.
constexpr double kLeft = 80, kTop = 50, kBottom = 60;
// Room on the right for the legend, outside the plot.
constexpr double kRight = 290;

// Starts inverted (lo above hi), so the first Add sets both ends and a range that got no value
// reports Empty.
struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void Add(double v) {
        // One infinity or NaN would otherwise spoil the scale and the tick loops.
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool Empty() const { return !(lo <= hi); }
};

// 1, 2 or 5 times a power of ten, near `raw`.
double NiceStep(double raw) {
    // Zero, negative and NaN input has no usable logarithm; the negated test catches NaN too.
    if (!(raw > 0)) return 1;
    const double p = std::pow(10, std::floor(std::log10(raw)));
    const double f = raw / p;
    // For raw = 16.7, p is 10 and f is 1.67, so the step is 20; for 0.375, f is 3.75 and the step
    // is 0.5.
    return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * p;
}

std::string Number(double v) {
    // Zero is excluded first, or it would count as tiny. 200000 becomes "2e+05", while 250 stays
    // "250".
    if (v != 0 && (std::fabs(v) >= 1e5 || std::fabs(v) < 1e-2)) return fmt::format("{:.0e}", v);
    return fmt::format("{:g}", v);
}

class Frame {
public:
    Frame(const Chart& c, Range x, Range y) : _c(c), _x(x), _y(y) {
        _w = c.width - kLeft - kRight;
        _h = c.height - kTop - kBottom;
    }
    // An x range without extent maps to the middle of the plot. The result is not clamped, unlike
    // in Y.
    double X(double v) const {
        return kLeft + (_x.hi > _x.lo ? (v - _x.lo) / (_x.hi - _x.lo) : 0.5) * _w;
    }
    // SVG's y grows downwards, hence 1 - t: the top of the range lands on kTop. Values outside the
    // range are clamped to the plot's edge. On a log axis, raising v to at least _y.lo keeps log10
    // defined, which requires 0 < lo < hi; RenderSvg sees to that before it builds the Frame.
    double Y(double v) const {
        double t;
        if (_c.logY)
            t = (std::log10(std::max(v, _y.lo)) - std::log10(_y.lo)) /
                (std::log10(_y.hi) - std::log10(_y.lo));
        else
            t = _y.hi > _y.lo ? (v - _y.lo) / (_y.hi - _y.lo) : 0.5;
        return kTop + (1 - std::clamp(t, 0.0, 1.0)) * _h;
    }
    // Zero and negative values have no place on a log axis, and Y alone would draw them on the
    // bottom edge.
    bool Usable(double v) const { return std::isfinite(v) && (!_c.logY || v > 0); }
    double bottom() const { return kTop + _h; }
    double right() const { return kLeft + _w; }

private:
    // Held by reference, so the chart must outlive the Frame.
    const Chart& _c;
    Range _x, _y;
    double _w = 0, _h = 0;
};

// With `steps`, each new point first gets a horizontal move at the previous y, then the vertical
// one. Unusable points are skipped and their neighbours joined directly; if no point is usable the
// result is empty.
std::string Path(const Frame& f, const std::vector<std::pair<double, double>>& pts, bool steps) {
    std::string d;
    bool started = false;
    double lastY = 0;
    for (const auto& [x, y] : pts) {
        if (!f.Usable(y)) continue;
        if (!started) {
            d += fmt::format("M{:.1f},{:.1f}", f.X(x), f.Y(y));
            started = true;
        } else {
            if (steps) d += fmt::format(" L{:.1f},{:.1f}", f.X(x), f.Y(lastY));
            d += fmt::format(" L{:.1f},{:.1f}", f.X(x), f.Y(y));
        }
        lastY = y;
    }
    return d;
}

}  // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again.
std::string EscapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string RenderSvg(const Chart& c) {
    Range x, y;
    // Non-positive values must stay out of a log range, whose lower end goes through log10 below.
    auto addY = [&](double v) {
        if (!c.logY || v > 0) y.Add(v);
    };
    for (const auto& b : c.bands) {
        for (double v : b.x) x.Add(v);
        for (double v : b.low) addY(v);
        for (double v : b.high) addY(v);
    }
    for (const auto& l : c.lines)
        for (const auto& [px, py] : l.points) x.Add(px), addY(py);
    for (const auto& d : c.dots)
        for (const auto& [px, py] : d.points) x.Add(px), addY(py);
    for (const auto& b : c.bars) {
        x.Add(b.x - c.barWidth / 2);
        x.Add(b.x + c.barWidth / 2);
        addY(b.value);
    }
    // Bars are drawn up from the plot's bottom. With zero in the range and no negative values,
    // that bottom is zero and bar heights are in proportion to their values.
    if (!c.bars.empty() && !c.logY) y.Add(0);
    if (x.Empty()) x = {0, 1};
    if (y.Empty()) y = {c.logY ? 1.0 : 0.0, c.logY ? 10.0 : 1.0};
    std::vector<double> yTicks;
    if (c.logY) {
        // Widens to whole decades: data from 3 to 2000 gives 1 to 10000. If all values equal 100,
        // both ends are 100 and one decade is added.
        y.lo = std::pow(10, std::floor(std::log10(y.lo)));
        y.hi = std::pow(10, std::ceil(std::log10(y.hi)));
        if (y.hi <= y.lo) y.hi = y.lo * 10;
        const int decades = static_cast<int>(std::lround(std::log10(y.hi / y.lo)));
        // Thins the labels on tall axes: 20 decades give a tick at every second one.
        const int every = std::max(1, decades / 8);
        for (int k = 0; k <= decades; k += every) yTicks.push_back(y.lo * std::pow(10, k));
    } else {
        if (y.hi <= y.lo) y.hi = y.lo + 1;
        const double step = NiceStep((y.hi - y.lo) / 6);
        y.lo = std::floor(y.lo / step) * step;
        y.hi = std::ceil(y.hi / step) * step;
        // The half step absorbs the rounding error that builds up in v, which could otherwise drop
        // the top tick.
        for (double v = y.lo; v <= y.hi + step / 2; v += step) yTicks.push_back(v);
    }
    if (x.hi <= x.lo) x.hi = x.lo + 1;
    const double xStep = NiceStep((x.hi - x.lo) / 8);
    // Frame copies the ranges, so both must be final here.
    Frame f(c, x, y);

    std::string s = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )"
        R"(font-family="DejaVu Sans, sans-serif" font-size="13">)"
        "\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n",
        c.width, c.height);
    s += fmt::format(R"(<text x="{}" y="28" font-size="17" font-weight="bold">{}</text>)", kLeft,
                     EscapeMarkup(c.title));
    s += "\n";
    for (double v : yTicks) {
        s += fmt::format(
            R"(<line x1="{:.1f}" x2="{:.1f}" y1="{:.1f}" y2="{:.1f}" stroke="#e4e4e4"/>)"
            R"(<text x="{:.1f}" y="{:.1f}" text-anchor="end">{}</text>)",
            kLeft, f.right(), f.Y(v), f.Y(v), kLeft - 6, f.Y(v) + 4, Number(v));
        s += "\n";
    }
    // Unlike y, the x range is not rounded to ticks, so this starts at the first multiple of the
    // step inside it. The tolerance is tiny to keep ticks from falling outside the plot.
    for (double v = std::ceil(x.lo / xStep) * xStep; v <= x.hi + xStep / 1000; v += xStep) {
        s += fmt::format(
            R"(<line x1="{:.1f}" x2="{:.1f}" y1="{:.1f}" y2="{:.1f}" stroke="#e4e4e4"/>)"
            R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)",
            f.X(v), f.X(v), kTop, f.bottom(), f.X(v), f.bottom() + 18, Number(v));
        s += "\n";
    }
    s += fmt::format(
        R"(<rect x="{}" y="{}" width="{:.1f}" height="{:.1f}" fill="none" stroke="#888"/>)", kLeft,
        kTop, f.right() - kLeft, f.bottom() - kTop);
    s += fmt::format(R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle">{}</text>)",
                     (kLeft + f.right()) / 2, c.height - 14, EscapeMarkup(c.xLabel));
    // The ~ delimiter is needed because the text contains )" after rotate(-90, which would end a
    // plain raw string.
    s += fmt::format(
        R"~(<text transform="translate(18,{:.1f}) rotate(-90)" text-anchor="middle">{}</text>)~",
        (kTop + f.bottom()) / 2, EscapeMarkup(c.yLabel));
    s += "\n";

    for (const auto& b : c.bands) {
        std::string d;
        // Lists of unequal length are cut to the shortest.
        const std::size_t n = std::min({b.x.size(), b.low.size(), b.high.size()});
        for (std::size_t i = 0; i < n; ++i)
            d += fmt::format("{}{:.1f},{:.1f}", i ? " L" : "M", f.X(b.x[i]), f.Y(b.high[i]));
        // The outline ran along the high edge; it now returns along the low edge, last point
        // first, so that Z closes the area.
        for (std::size_t i = n; i-- > 0;)
            d += fmt::format(" L{:.1f},{:.1f}", f.X(b.x[i]), f.Y(b.low[i]));
        if (n) s += fmt::format(R"(<path d="{} Z" fill="{}" fill-opacity="0.2"/>)", d, b.color);
        s += "\n";
    }
    // X is linear, so the difference between two positions a bar's width apart gives that width in
    // pixels.
    const double barPixels = f.X(x.lo + c.barWidth) - f.X(x.lo);
    for (const auto& b : c.bars) {
        if (!f.Usable(b.value)) continue;
        const double top = f.Y(b.value);
        s += fmt::format(
            R"(<rect x="{:.1f}" y="{:.1f}" width="{:.1f}" height="{:.1f}" fill="{}"/>)",
            f.X(b.x) - barPixels / 2, top, barPixels, std::max(0.0, f.bottom() - top), c.barColor);
        if (!b.text.empty())
            s += fmt::format(
                R"(<text x="{:.1f}" y="{:.1f}" text-anchor="middle" font-size="11">{}</text>)",
                f.X(b.x), top - 4, EscapeMarkup(b.text));
        s += "\n";
    }
    for (const auto& l : c.lines) {
        const std::string d = Path(f, l.points, l.steps);
        if (d.empty()) continue;
        s += fmt::format(
            R"(<path d="{}" fill="none" stroke="{}" stroke-width="{}" stroke-opacity="{}"{}/>)", d,
            l.color, l.width, l.opacity, l.dashed ? R"( stroke-dasharray="7,4")" : "");
        s += "\n";
    }
    for (const auto& dots : c.dots) {
        for (const auto& [px, py] : dots.points)
            if (f.Usable(py))
                s += fmt::format(R"(<circle cx="{:.1f}" cy="{:.1f}" r="{}" fill="{}"/>)", f.X(px),
                                 f.Y(py), dots.radius, dots.color);
        s += "\n";
    }
    // The legend, right of the plot.
    double ly = kTop + 12;
    const double lx = f.right() + 14;
    // Each listed label moves `ly` down a row; an empty label takes no space.
    auto legend = [&](const std::string& label, const std::string& color, bool dashed) {
        if (label.empty()) return;
        s += fmt::format(
            R"(<line x1="{0}" x2="{1}" y1="{2:.1f}" y2="{2:.1f}" stroke="{3}" stroke-width="3"{4}/>)"
            R"(<text x="{5}" y="{6:.1f}">{7}</text>)",
            lx, lx + 28, ly - 4, color, dashed ? R"( stroke-dasharray="7,4")" : "", lx + 34, ly,
            EscapeMarkup(label));
        s += "\n";
        ly += 18;
    };
    for (const auto& b : c.bands) legend(b.label, b.color, false);
    for (const auto& l : c.lines) legend(l.label, l.color, l.dashed);
    for (const auto& d : c.dots) legend(d.label, d.color, false);
    s += "</svg>\n";
    return s;
}

bool WriteChart(const Chart& chart, const std::filesystem::path& svg, std::string& error) {
    {
        // The enclosing block destroys the stream, which flushes and closes the file before
        // rsvg-convert opens it.
        std::ofstream out(svg);
        out << RenderSvg(chart);
        if (!out) {
            error = fmt::format("cannot write {}", svg.string());
            return false;
        }
    }
    std::filesystem::path png = svg;
    png.replace_extension(".png");
    // Spawned with its arguments as they are: paths need no quoting.
    std::string program = "rsvg-convert", flag = "-o", out = png.string(), in = svg.string();
    // These pointers lead into the strings above, which must stay alive and unchanged until the
    // spawn returns.
    char* argv[] = {program.data(), flag.data(), out.data(), in.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's stderr to /dev/null; the caller learns of a failure through `error`
    // instead.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Only a started child can be waited for. Waiting also ensures the converter has finished
    // before its result is judged.
    if (rc == 0) waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, so WIFEXITED is tested first. A
    // program that cannot be started and one that fails end in the same message.
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = fmt::format("rsvg-convert could not draw {} (is librsvg2-bin installed?)",
                            svg.filename().string());
        return false;
    }
    return true;
}

}  // namespace Nimbra::Sim
