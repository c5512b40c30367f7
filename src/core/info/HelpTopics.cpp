/*
 * Holds the texts of the help topics and builds the text a topic shows. Each topic is a
 * function-local static made on its first call and handed out by reference, so names() and text()
 * read the same objects for the rest of the run. A topic's paragraphs are joined with two line
 * ends. A topic marked closed by line ends gets two more after its last paragraph: the first two
 * topics here are so marked and the last two are not.
 */
#include "info/HelpTopics.h"

namespace HelpTopics {

const Topic &overview()
{
    // Built once, on the first call, in the field order of Topic: the name, the paragraphs, then
    // whether the text closes with line ends.
    static const Topic topic{
        QStringLiteral("Overview"),
        {QStringLiteral(
             "KyvDecrypt is a free Cross Platform Encryption tool for decrypting documents encrypted with KyvCipher. "),
         QStringLiteral(
             "Many people do not realise that sending an email is like sending a postcard: anyone who handles it on the way can read it. For many companies, individuals and markets that is not acceptable. Public-key encryption systems can be complex to set up and to keep running, so encrypting with a simple utility such as this one makes a lot of sense."),
         QStringLiteral(
             "KyvDecrypt can also be used in conjunction with KyvVault, our data vault product, due for release in early 2009. The functions of KyvCipher and KyvDecrypt were built into KyvVault, so that users of KyvVault and users of KyvDecrypt or KyvCipher can share encrypted documents with one another.")},
        true};
    return topic;
}

const Topic &quickStart()
{
    static const Topic topic{
        QStringLiteral("Quick Start"),
        {QStringLiteral(
             "After downloading, unzip the file. Your operating system may do this for you automatically. Drag the resulting file or folder to a convenient place on your hard disk, then double-click the KyvDecrypt file to start it."),
         QStringLiteral(
             "To Decrypt a message or text, open an Encrypted document using the Open button on the toolbar, or paste the encrypted text into the Cipher Text area. Enter your Shared Secret, then select the Decrypt button on the toolbar to view the decrypted contents.")},
        true};
    return topic;
}

const Topic &decrypting()
{
    static const Topic topic{
        QStringLiteral("Decrypting Text"),
        {QStringLiteral(
             "To Decrypt text, paste the encrypted text into the Cipher Text area. When the encrypted text was saved as a file, you can open that file with the Open button on the toolbar."),
         QStringLiteral(
             "Input your Shared Secret (your encryption key) in the field at the bottom left of this window."),
         QStringLiteral(
             "Select the Decrypt button on the toolbar. The decrypted message will then be shown to you in the Clear Text area."),
         QStringLiteral(
             "You can then print this text or have it read aloud to you by using the Print and Speak buttons found on the toolbar.")},
        false};
    return topic;
}

const Topic &decryptingFile()
{
    static const Topic topic{
        QStringLiteral("Decrypting a File"),
        {QStringLiteral(
             "To Decrypt a file, input your Shared Secret (your encryption key) in the field at the bottom left of this window."),
         QStringLiteral(
             "Select the encrypted file using the toolbar button, Decrypt File, or the menu option."),
         QStringLiteral(
             "Choose the file to decrypt, then the name to call the resulting decrypted file. Accepting the suggested name gives the file back the name that it had before it was encrypted."),
         QStringLiteral(
             "The feedback area at the bottom right of the window will tell you when the operation has completed.")},
        false};
    return topic;
}

// Calls each topic's function, so asking for the names also builds all four topics.
QStringList names()
{
    return {overview().name, quickStart().name, decrypting().name, decryptingFile().name};
}

QString text(const Topic &topic)
{
    // Two line ends, so paragraphs stand apart by one empty line.
    const QString separator = lineEnd() + lineEnd();
    QString result = topic.paragraphs.join(separator);
    // For paragraphs A and B the text is A, two line ends, then B. Closed by line ends, the same
    // text is followed by two more line ends.
    if (topic.closedByLineEnds)
        result += separator;
    return result;
}

} // namespace HelpTopics
