#pragma once

#include <QFont>

#include <future>

// Resolves one font on a worker thread, which loads the font database
// first. The database is shared by all threads and guarded by Qt; loading
// it (and finding what a family falls back to) is the slowest part of the
// first text a window lays out, so doing it while the splash window shows
// keeps it off the main window's way. Destroying the object waits for the
// worker, as a future from std::async does.
class FontWarmUp
{
public:
    explicit FontWarmUp(const QFont &font);

    // Returns once the font is resolved; later calls return at once. When
    // no thread could be started, the work is done here instead.
    void wait();

private:
    std::future<void> m_worker;
};
