// The GUI thread's hop for worker threads: calls run on the GUI thread while the worker waits
// (or, handed over, while it goes on), and shutdown releases waiting workers without running
// their calls.

#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "core/threads/worker_thread.h"
#include "platform/qt_main_thread_hop.h"

using namespace korvalin;
using namespace std::chrono_literals;

namespace {

// Waits without running the event loop, so that a queued call stays queued.
bool WaitWithoutEvents(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class CountingWorker final : public WorkerThread {
  public:
    CountingWorker(MainThreadHop& hop, int hops, std::atomic<int>& onGui,
                   std::atomic<bool>& terminatedOnGui)
        : WorkerThread(hop), hops_(hops), onGui_(onGui), terminatedOnGui_(terminatedOnGui) {}

  protected:
    void Execute() override {
        for (int i = 0; i < hops_; ++i) {
            Synchronize([this] {
                if (QThread::currentThread() == qApp->thread()) {
                    ++onGui_;
                }
            });
        }
    }
    void OnTerminate() override { terminatedOnGui_ = QThread::currentThread() == qApp->thread(); }

  private:
    int hops_;
    std::atomic<int>& onGui_;
    std::atomic<bool>& terminatedOnGui_;
};

}  // namespace

class MainThreadHopTest : public QObject {
    Q_OBJECT

  private slots:
    void workerCallRunsOnGuiThreadWhileWorkerWaits() {
        QtMainThreadHop hop;
        std::atomic<bool> ranOnGui{false};
        std::atomic<bool> returned{false};
        auto worker = std::async(std::launch::async, [&] {
            const bool ok = hop.RunAndWait([&] {
                ranOnGui = QThread::currentThread() == qApp->thread();
                // The worker is still blocked while its call runs.
                QVERIFY(!returned);
            });
            returned = true;
            return ok;
        });
        QTRY_VERIFY_WITH_TIMEOUT(returned, 5000);
        QVERIFY(worker.get());
        QVERIFY(ranOnGui);
    }

    void guiThreadCallRunsAtOnce() {
        QtMainThreadHop hop;
        bool ran = false;
        QVERIFY(hop.RunAndWait([&] { ran = true; }));
        QVERIFY(ran);
    }

    void shutdownReleasesWaitingWorkerWithoutRunningItsCall() {
        QtMainThreadHop hop;
        std::atomic<bool> ran{false};
        auto worker =
            std::async(std::launch::async, [&] { return hop.RunAndWait([&] { ran = true; }); });
        QVERIFY(WaitWithoutEvents([&] { return hop.WaitingCalls() == 1; }, 5s));
        hop.Shutdown();
        QCOMPARE(worker.wait_for(5s), std::future_status::ready);
        QVERIFY(!worker.get());
        QCoreApplication::processEvents();
        QVERIFY(!ran);
        QCOMPARE(hop.WaitingCalls(), 0);
    }

    void afterShutdownEveryCallIsRefused() {
        QtMainThreadHop hop;
        hop.Shutdown();
        bool ran = false;
        QVERIFY(!hop.RunAndWait([&] { ran = true; }));
        auto worker =
            std::async(std::launch::async, [&] { return hop.RunAndWait([&] { ran = true; }); });
        QCOMPARE(worker.wait_for(5s), std::future_status::ready);
        QVERIFY(!worker.get());
        QCoreApplication::processEvents();
        QVERIFY(!ran);
    }

    // Several workers hopping at once, each with blocking calls and hand-overs mixed: no call is
    // lost, none runs twice, and each worker's calls run on the GUI thread in the order made.
    void manyWorkersManyCalls() {
        QtMainThreadHop hop;
        constexpr int kWorkers = 4;
        constexpr int kCalls = 200;
        // Touched on the GUI thread only.
        int ran = 0;
        int offGui = 0;
        std::vector<std::vector<int>> order(kWorkers);
        std::atomic<int> finished{0};
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w) {
            workers.emplace_back([&, w] {
                const auto lane = std::make_shared<HandOverLane>();
                for (int i = 0; i < kCalls; ++i) {
                    const auto call = [&, w, i] {
                        offGui += QThread::currentThread() == qApp->thread() ? 0 : 1;
                        order[static_cast<std::size_t>(w)].push_back(i);
                        ++ran;
                    };
                    if (i % 3 == 0) {
                        hop.RunAndWait(call);
                    } else {
                        hop.HandOver(call, lane);
                    }
                }
                ++finished;
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(finished == kWorkers && ran == kWorkers * kCalls, 10000);
        for (auto& worker : workers) {
            worker.join();
        }
        QCOMPARE(ran, kWorkers * kCalls);
        QCOMPARE(offGui, 0);
        std::vector<int> made(kCalls);
        for (int i = 0; i < kCalls; ++i) {
            made[static_cast<std::size_t>(i)] = i;
        }
        for (const std::vector<int>& ranInOrder : order) {
            QCOMPARE(ranInOrder, made);
        }
    }

    // The core's worker-thread base over this hop: Synchronize and the termination handler run
    // on the GUI thread, and the worker deletes itself.
    void workerThreadBaseOverTheHop() {
        QtMainThreadHop hop;
        std::atomic<int> onGui{0};
        std::atomic<bool> terminatedOnGui{false};
        auto worker = std::make_unique<CountingWorker>(hop, 5, onGui, terminatedOnGui);
        worker.release()->Start();
        QTRY_VERIFY_WITH_TIMEOUT(WorkerThread::Alive() == 0, 5000);
        QCOMPARE(onGui.load(), 5);
        QVERIFY(terminatedOnGui);
    }
};

QTEST_MAIN(MainThreadHopTest)
#include "main_thread_hop_test.moc"
