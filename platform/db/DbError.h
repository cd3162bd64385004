#pragma once

#include <QString>

#include <stdexcept>

// A failure of the database layer, carrying the provider's own message text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& providerText)
        : std::runtime_error(providerText.toStdString())
        , m_text(providerText)
    {}

    const QString& text() const { return m_text; }

private:
    QString m_text;
};
