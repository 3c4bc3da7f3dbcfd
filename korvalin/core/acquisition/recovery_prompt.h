#pragma once
// What a thread that lost the electronics hands over to: the prompt that offers reconnecting,
// a new search or demonstration mode. Called on the main thread.

namespace korvalin {

class RecoveryPrompt {
  public:
    virtual ~RecoveryPrompt() = default;

    virtual void RecoverCommunication() = 0;
};

}  // namespace korvalin
