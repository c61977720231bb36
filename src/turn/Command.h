#pragma once

// A unit of work queued on the command queue and run on a later frame.
class Command {
public:
    virtual ~Command() = default;
    virtual void Execute() = 0;
};
