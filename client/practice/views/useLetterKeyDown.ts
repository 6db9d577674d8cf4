import { useEffect, useRef } from 'react';
import { isTextTarget } from '@/components/isTextTarget';

export interface LetterKeyDownOptions {
  onLetter: (letter: string) => void;
  onBackspace?: () => void;
  enabled: boolean;
}

/** Page-wide letter keys for the word games, leaving shortcuts and text fields alone. */
export function useLetterKeyDown({ onLetter, onBackspace, enabled }: LetterKeyDownOptions): void {
  const handlers = useRef({ onLetter, onBackspace });
  handlers.current = { onLetter, onBackspace };

  useEffect(() => {
    if (!enabled) return undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.metaKey || event.ctrlKey || event.altKey || isTextTarget(event.target)) return;
      if ((event.key === 'Backspace' || event.key === 'Delete') && handlers.current.onBackspace) {
        event.preventDefault();
        handlers.current.onBackspace();
        return;
      }
      if ([...event.key].length === 1 && /^\p{L}$/u.test(event.key)) {
        event.preventDefault();
        handlers.current.onLetter(event.key.toLocaleLowerCase());
      }
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, [enabled]);
}
