import { useCallback, useEffect, useRef, useState } from 'react';
import {
  detectShortcutPlatform,
  getCaptureShortcut,
  isDesktopShell,
  latinLetterAtKey,
  prettyShortcut,
  resumeCaptureShortcut,
  setCaptureShortcut,
  supportsGlobalShortcut,
  suspendCaptureShortcut,
} from '@/desktop';
import {
  acceleratorAtKey,
  interpretShortcutKey,
  isOtherScriptLetter,
  isSuperKey,
  type ShortcutKeyPress,
} from './accelerator';

/** "unrecordable": the last key names nothing the host can register; recording goes on. */
export type RecorderStatus = 'idle' | 'saved' | 'error' | 'unrecordable';

export interface CaptureShortcutRecorder {
  keys: string | null;
  isRecording: boolean;
  isSupported: boolean;
  status: RecorderStatus;
  start: () => void;
  cancel: () => void;
  toggle: () => void;
}

export function useCaptureShortcutRecorder(): CaptureShortcutRecorder {
  const [keys, setKeys] = useState<string | null>(null);
  const [isRecording, setIsRecording] = useState(false);
  const [isSupported, setIsSupported] = useState(true);
  const [status, setStatus] = useState<RecorderStatus>('idle');
  const mounted = useRef(true);

  useEffect(() => {
    mounted.current = true;
    if (isDesktopShell()) {
      void getCaptureShortcut().then((text) => {
        if (mounted.current && text) setKeys(prettyShortcut(text));
      });
      void supportsGlobalShortcut().then((supported) => {
        if (mounted.current) setIsSupported(supported);
      });
    }
    return () => {
      mounted.current = false;
    };
  }, []);

  // While recording the host lets go of its shortcut, so pressing it reaches this page.
  // The cleanup resumes it: after a stop, after a save (the set request went out first,
  // so the host resumes with the new combination) and when the sheet goes away.
  useEffect(() => {
    if (!isRecording || !isDesktopShell()) return undefined;
    void suspendCaptureShortcut();
    return () => {
      void resumeCaptureShortcut();
    };
  }, [isRecording]);

  useEffect(() => {
    if (!isRecording) return undefined;
    const platform = detectShortcutPlatform();
    let superHeld = false;
    const onKeyUp = (event: KeyboardEvent) => {
      if (isSuperKey(event)) superHeld = false;
    };
    // The window lost the keyboard (another window took it) or went out of sight: the host
    // gives its shortcut back then, so the card stops listening instead of showing "PRESS"
    // for keys it will never get.
    const stop = () => setIsRecording(false);
    const onVisibilityChange = () => {
      if (document.visibilityState === 'hidden') stop();
    };
    // Set while the host is asked for a key's letter: the keys meanwhile are swallowed, except
    // Escape, which cancels; a recording that ends meanwhile saves nothing, and keys pressed
    // after a save, before the listener goes, are swallowed too.
    let asking = false;
    let ended = false;
    const save = (accelerator: string) => {
      if (ended) return;
      void setCaptureShortcut(accelerator).then((saved) => {
        if (!mounted.current) return;
        setStatus(saved ? 'saved' : 'error');
        if (saved) setKeys(prettyShortcut(accelerator));
      });
      // After the set request: the host resumes with the new combination.
      setIsRecording(false);
      ended = true;
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (isSuperKey(event)) superHeld = true;
      const press: ShortcutKeyPress = {
        key: event.key,
        code: event.code,
        metaKey: event.metaKey,
        ctrlKey: event.ctrlKey,
        altKey: event.altKey,
        shiftKey: event.shiftKey,
        superHeld,
      };
      const step = interpretShortcutKey(press, platform);
      const busy = asking || ended;
      if (step.kind === 'ignore' && !busy) return;
      // Taken here, before any control or the window chrome (which would minimise on Escape).
      event.preventDefault();
      event.stopPropagation();
      if (step.kind === 'cancel') {
        setIsRecording(false);
        return;
      }
      if (busy) return;
      if (step.kind === 'unrecordable') {
        setStatus('unrecordable');
        return;
      }
      if (step.kind !== 'record') return;
      setStatus('idle');
      // A letter of another script: the host's keyboard map knows the Latin letter its
      // groups put on that key, which is what the host then grabs.
      if (!isOtherScriptLetter(press.key) || !isDesktopShell()) {
        save(step.accelerator);
        return;
      }
      asking = true;
      void latinLetterAtKey(event.code).then((answer) => {
        asking = false;
        if (ended) return;
        const accelerator = answer.kind === 'unknown' ? null : acceleratorAtKey(press, answer.kind === 'letter' ? answer.letter : null, platform);
        // An answer that names no key leaves the recorder listening for another one.
        if (accelerator === null) setStatus('unrecordable');
        else save(accelerator);
      });
    };
    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('keyup', onKeyUp, true);
    window.addEventListener('blur', stop);
    document.addEventListener('visibilitychange', onVisibilityChange);
    return () => {
      ended = true;
      setStatus((current) => (current === 'unrecordable' ? 'idle' : current));
      document.removeEventListener('keydown', onKeyDown, true);
      document.removeEventListener('keyup', onKeyUp, true);
      window.removeEventListener('blur', stop);
      document.removeEventListener('visibilitychange', onVisibilityChange);
    };
  }, [isRecording]);

  const start = useCallback(() => {
    setStatus('idle');
    setIsRecording(true);
  }, []);
  const cancel = useCallback(() => setIsRecording(false), []);
  const toggle = useCallback(() => {
    setStatus('idle');
    setIsRecording((recording) => !recording);
  }, []);

  return { keys, isRecording, isSupported, status, start, cancel, toggle };
}
