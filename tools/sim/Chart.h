#pragma once
// A small line, band, scatter and bar chart written as SVG, and its
// rendering to PNG with rsvg-convert (librsvg2-bin). Axes are linear or
// logarithmic (base 10) in y; ticks are chosen from the data's range.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Nimbra::Sim {

// `text` made safe inside SVG or HTML text and attribute values.
std::string EscapeMarkup(const std::string& text);

struct ChartLine {
    std::string label;  // in the legend; empty: not listed
    std::string color = "#1f77b4";
    std::vector<std::pair<double, double>> points;
    double width = 2;
    double opacity = 1;
    bool dashed = false;
    bool steps = false;  // horizontal, then vertical
};

struct ChartBand {
    std::string label;
    std::string color = "#1f77b4";
    std::vector<double> x, low, high;
};

struct ChartDots {
    std::string label;
    std::string color = "#d62728";
    std::vector<std::pair<double, double>> points;
    double radius = 2.5;
};

struct ChartBar {
    double x = 0;  // centre
    double value = 0;
    std::string text;  // above the bar
};

struct Chart {
    std::string title;
    std::string xLabel, yLabel;
    bool logY = false;
    double width = 1180, height = 500;
    std::vector<ChartBand> bands;
    std::vector<ChartLine> lines;
    std::vector<ChartDots> dots;
    std::vector<ChartBar> bars;
    std::string barColor = "#2ca02c";
    double barWidth = 0.6;  // in x units
};

std::string RenderSvg(const Chart& chart);

// Writes `svg` and beside it the same name with .png; false with a reason
// when the picture cannot be made (the SVG is kept).
bool WriteChart(const Chart& chart, const std::filesystem::path& svg, std::string& error);

}  // namespace Nimbra::Sim
