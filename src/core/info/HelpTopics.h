#pragma once

#include <QString>
#include <QStringList>

// The four help topics: their names as the help window lists them and their texts.
namespace HelpTopics {

struct Topic
{
    QString name;
    QStringList paragraphs;
    // Whether the text ends with the line ends that follow each paragraph, or
    // with its last paragraph itself.
    bool closedByLineEnds;
};

// Between paragraphs: two of these.
inline const QString &lineEnd()
{
    static const QString end(QLatin1Char('\n'));
    return end;
}

const Topic &overview();
const Topic &quickStart();
const Topic &decrypting();
const Topic &decryptingFile();

// The topic names in the order of the popup's rows.
QStringList names();

// The whole text a topic shows.
QString text(const Topic &topic);

} // namespace HelpTopics
