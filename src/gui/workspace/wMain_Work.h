#pragma once

#include "workspace/EncryptedFileCodec.h"
#include "workspace/wMain.h"

// One action of the main window. Feedback rows and file chunks let the event loop run,
// so the user may close the window or start another command meanwhile: the window
// stays until the outermost action has ended, and a second file action or batch is
// refused while one runs.
class wMain::Work
{
public:
    enum Kind {
        Quick,      // a text action or a drop
        FileAction, // a file action or a batch: refused while another one runs
        BatchItem,  // one file of the running batch
    };

    Work(wMain &window, Kind kind);
    ~Work();
    Work(const Work &) = delete;
    Work &operator=(const Work &) = delete;

    // False for a file action refused because another one runs (the user heard a beep).
    bool started() const { return started_; }
    // Shows the busy wheel until this action ends, or until hidden before.
    void showWheel();
    void hideWheel();
    // For the file codec: lets the window redraw and take typing and drops after every
    // chunk, and stops the file when the window is to close.
    EncryptedFileCodec::Progress progress() const;
    // For the file codec: the same while the finished output is flushed to the disk; an
    // output no longer wanted is discarded when the flush returns.
    EncryptedFileCodec::FlushTurn whileFlushing() const;
    // The window was asked to close meanwhile, or the program to end (a termination
    // signal, Cancel on the secret prompt): a long action stops at its next chance.
    bool stopping() const;

private:
    wMain &window_;
    bool started_ = true;
    bool ownsFileAction_ = false;
    bool showsWheel_ = false;
};
