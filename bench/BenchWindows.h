#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// The main of a benchmark of windows: offscreen, under Qt's application object. atExit runs
// after the benchmarks while Qt is still there, for fixtures that hold windows or a server.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& atExit = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atExit)
        atExit();
    return 0;
}
