#pragma once

// What the game flow asks of the sound manager (SoundManager.Instance). The sound manager registers itself in
// Instance while it exists; with none, nothing plays and no music is reported playing.
class SoundServices {
public:
    virtual ~SoundServices() = default;
    static inline SoundServices* Instance = nullptr;

    // SoundManager.playSound(SOUND_ID.CLICK).
    virtual void playClickSound() {}
    virtual void changeVolumeDuringMap() {}
    virtual void changeToDefaultVolume() {}
    virtual void stopMusic(bool /*fade*/) {}
    virtual bool isMenuMusicPlayed() const { return false; }
};
