// Samples and their min / median / max, printed the same way by every benchmark.
#pragma once
#include <algorithm>
#include <cstdio>
#include <vector>

struct Samples {
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    double Median() const {
        if (values.empty()) return 0;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double Min() const {
        return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    }
    double Max() const {
        return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    }
};

inline void PrintPair(const char* what, const char* unit, const Samples& product,
                      const Samples& floor) {
    const double ratio = floor.Median() > 0 ? product.Median() / floor.Median() : 0;
    std::printf(
        "%-28s product %8.2f / %8.2f / %8.2f %s   floor %8.2f / %8.2f / %8.2f %s   ratio %.2fx\n",
        what, product.Min(), product.Median(), product.Max(), unit, floor.Min(), floor.Median(),
        floor.Max(), unit, ratio);
    std::fflush(stdout);
}

inline void PrintOne(const char* what, const char* unit, const Samples& s) {
    std::printf("%-28s %8.3f / %8.3f / %8.3f %s (min / median / max)\n", what, s.Min(), s.Median(),
                s.Max(), unit);
    std::fflush(stdout);
}

// Runs from construction and is not stopped by reading it, so one object can serve both as a
// timeout and as the final measurement.
class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&m_frequency);
        QueryPerformanceCounter(&m_start);
    }
    double Ms() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // Multiplying by 1000.0 first moves the sum to floating point and keeps fractions: 25,000
        // ticks at 10,000,000 per second are 2.5 ms.
        return (now.QuadPart - m_start.QuadPart) * 1000.0 / m_frequency.QuadPart;
    }

private:
    LARGE_INTEGER m_frequency, m_start;
};
