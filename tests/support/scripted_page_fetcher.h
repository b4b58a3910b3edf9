#pragma once

#include "catalogue/page_fetcher.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>

// Pages for tests: each address answers with its scripted page or failure, in the order the
// downloads were started. Keeps every address started and how many were on their way at once;
// `beforeWait` runs at each wait with the number of pages given so far, as the user's Stop would.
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

    void start(const QString &address) override
    {
        started.append(address);
        m_inFlight.push_back(address);
        mostInFlight = std::max(mostInFlight, static_cast<int>(m_inFlight.size()));
    }

    std::optional<Fetched> waitForNext() override
    {
        if (beforeWait)
            beforeWait(given);
        if (m_inFlight.empty())
            return std::nullopt;
        const QString address = m_inFlight.front();
        m_inFlight.pop_front();
        ++given;
        const auto answer = m_answers.find(address);
        if (answer == m_answers.end()) {
            ADD_FAILURE() << "unexpected download of " << address.toStdString();
            return Fetched{address, address, {}, QStringLiteral("not scripted")};
        }
        return answer->second;
    }

    void cancelAll() override
    {
        ++cancels;
        m_inFlight.clear();
    }

    QStringList started;
    int mostInFlight = 0;
    int given = 0;
    int cancels = 0;
    std::function<void(int given)> beforeWait;

private:
    std::map<QString, Fetched> m_answers;
    std::deque<QString> m_inFlight;
};
