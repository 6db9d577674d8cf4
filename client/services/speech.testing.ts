// Test support: the browser's speech utterance, as the speech service fills it in and listens to it.

/** Stands in for `SpeechSynthesisUtterance`: keeps what is set on it, and its handlers. */
export class FakeUtterance {
  lang = '';
  rate = 1;
  voice: unknown = null;
  onend: (() => void) | null = null;
  onerror: ((event: { error: string }) => void) | null = null;
  constructor(readonly text: string) {}
}
