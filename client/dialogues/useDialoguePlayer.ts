import { useEffect, useState, useSyncExternalStore } from 'react';
import { isSpeechSupported, listVoicesAsync, speakAsync, stopSpeakingAsync } from '@/services';
import {
  createDialoguePlayer,
  readingSeconds,
  speedOf,
  type PlayerSpeech,
  type PlayerTurn,
} from './dialoguePlayer';

const deviceSpeech: PlayerSpeech = {
  isSupported: isSpeechSupported,
  listVoices: listVoicesAsync,
  speak: speakAsync,
  stop: stopSpeakingAsync,
};

/**
 * Plays a dialogue's turns aloud, one voice per speaker; stops when the screen goes away.
 * `isSupported` holds while the device has a voice for the language and speaking has not
 * failed throughout; otherwise the screen offers the transcript to read.
 */
export function useDialoguePlayer(
  turns: readonly PlayerTurn[],
  language: string,
  onFinished: () => void,
  speech: PlayerSpeech = deviceSpeech,
) {
  const [player] = useState(() => createDialoguePlayer(speech));
  player.setTurns(turns);
  player.setOnFinished(onFinished);
  useEffect(() => {
    player.setLanguage(language);
  }, [player, language]);
  useEffect(() => {
    player.activate();
    return () => player.dispose();
  }, [player]);
  const state = useSyncExternalStore(player.subscribe, player.getState, player.getState);
  const speed = speedOf(state);
  return {
    index: state.index,
    isPlaying: state.isPlaying,
    speed,
    isSupported: speech.isSupported() && state.hasVoice === true && !state.speechFailed,
    /** The voice list has not answered yet: neither playable nor known to be unspeakable. */
    isCheckingVoices: speech.isSupported() && state.hasVoice === null,
    toggle: player.toggle,
    pause: player.pause,
    seek: player.seek,
    cycleSpeed: player.cycleSpeed,
    elapsedSeconds: readingSeconds(turns, speed, state.index),
    totalSeconds: readingSeconds(turns, speed),
  };
}
