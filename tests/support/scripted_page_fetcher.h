#pragma once

#include "catalogue/page_fetcher.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <utility>

// Pages for tests: each address answers with its scripted page or failure. By default a page
// is given as soon as it is started; with `hold` set, the pages wait until the test answers
// them (answerNext, answerAll), in the order they were started. Keeps every address started and
// how many were on their way at once; `beforeAnswer` runs before each page is given, with the
// number given so far, as the user's Stop would.
class ScriptedPageFetcher : public PageFetcher
{
public:
    void addPage(const QString &address, const QByteArray &page,
                 const QString &finalAddress = QString())
    {
        m_answers[address] = {address, finalAddress.isEmpty() ? address : finalAddress, page, {}};
    }
    void addFailure(const QString &address, const QString &failure)
    {
        m_answers[address] = {address, address, {}, failure};
    }

    void start(const QString &address, Arrived arrived) override
    {
        started.append(address);
        m_inFlight.push_back({address, std::move(arrived)});
        mostInFlight = std::max(mostInFlight, static_cast<int>(m_inFlight.size()));
        if (!hold)
            answerNext();
    }

    void cancelAll() override
    {
        ++cancels;
        m_inFlight.clear();
    }

    // Gives the first page on its way; false when none is.
    bool answerNext()
    {
        if (m_inFlight.empty())
            return false;
        if (beforeAnswer) {
            beforeAnswer(given);
            if (m_inFlight.empty())
                return false;
        }
        auto [address, arrived] = std::move(m_inFlight.front());
        m_inFlight.pop_front();
        ++given;
        const auto answer = m_answers.find(address);
        if (answer == m_answers.end()) {
            ADD_FAILURE() << "unexpected download of " << address.toStdString();
            arrived({address, address, {}, QStringLiteral("not scripted")});
            return true;
        }
        arrived(answer->second);
        return true;
    }
    // Gives every page, also those started as others were given.
    void answerAll()
    {
        while (answerNext()) {
        }
    }
    int inFlight() const { return static_cast<int>(m_inFlight.size()); }

    bool hold = false;
    QStringList started;
    int mostInFlight = 0;
    int given = 0;
    int cancels = 0;
    std::function<void(int given)> beforeAnswer;

private:
    std::map<QString, Fetched> m_answers;
    std::deque<std::pair<QString, Arrived>> m_inFlight;
};
