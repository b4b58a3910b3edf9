/*
 * Collects the complaints of QAbstractItemModelTester through Qt's message handler. That handler
 * is a plain function with no object of its own, so it finds the current watch's list through a
 * global pointer, which is why two watches cannot overlap. The handler is installed before the
 * tester is created, since its first checks may already complain.
 */
#include "model_contract.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

QStringList *g_breaches = nullptr;
QtMessageHandler g_previous = nullptr;

void keepBreaches(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_breaches && context.category && qstrcmp(context.category, "qt.modeltest") == 0 &&
        type >= QtWarningMsg) {
        g_breaches->append(message);
        return;
    }
    // Everything else goes on to the handler that was there before.
    g_previous(type, context, message);
}

} // namespace

ModelContractWatch::ModelContractWatch(QAbstractItemModel *model)
{
    EXPECT_EQ(g_breaches, nullptr) << "one model contract watch at a time";
    g_breaches = &m_breaches;
    g_previous = qInstallMessageHandler(keepBreaches);
    // The tester checks the model at once and then follows each of its signals.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ModelContractWatch::~ModelContractWatch()
{
    // The tester goes first, while its messages still have a handler and a list to reach.
    m_tester.reset();
    qInstallMessageHandler(g_previous);
    g_breaches = nullptr;
}

std::string ModelContractWatch::report() const
{
    return m_breaches.join(u'\n').toStdString();
}
