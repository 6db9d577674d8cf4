// One idempotency key per learner intent: every retry of an intent (a second press, a replay
// from the offline queue) carries the same key, so the service carries it out once.
import { useState } from 'react';
import { UnreadableAnswerError } from './answer';
import { confirmKeyedWrite, isOutcomeUnknown } from './writeOutcome';

/** The time the key was made, "-", and eight base-36 characters of a random fraction. */
export function makeIntentKey(now: number = Date.now(), random: number = Math.random()): string {
  return `${now}-${random.toString(36).slice(2, 10)}`;
}

/** The keys of open intents. An intent settled (done, or refused by the service) gives its next attempt a new key. */
export class IntentKeys {
  private readonly keys = new Map<string, string>();

  constructor(private readonly makeKey: () => string = makeIntentKey) {}

  keyFor(intent: string): string {
    let key = this.keys.get(intent);
    if (key === undefined) {
      key = this.makeKey();
      this.keys.set(intent, key);
    }
    return key;
  }

  settle(intent: string): void {
    this.keys.delete(intent);
  }

  /**
   * Settles the intent when `error` is the service's refusal. Otherwise the key is kept for the
   * retry: the outcome is open, or the service acted and only its answer could not be read.
   */
  settleUnlessUnknown(intent: string, error: unknown): void {
    if (!isOutcomeUnknown(error) && !(error instanceof UnreadableAnswerError)) this.settle(intent);
  }

  /** Runs `write` under the intent's key, which it keeps for the retry while the outcome is open. */
  async run<T>(intent: string, write: (key: string) => Promise<T>): Promise<T> {
    try {
      const done = await write(this.keyFor(intent));
      this.settle(intent);
      return done;
    } catch (error) {
      this.settleUnlessUnknown(intent, error);
      throw error;
    }
  }

  /**
   * `run` for a write the service carries out once per key: a lost answer is sent again with the
   * same key before anything is reported, and an outcome still unknown keeps the key for the retry.
   */
  runOnce<T>(intent: string, write: (key: string) => Promise<T>): Promise<T> {
    return this.run(intent, (key) => confirmKeyedWrite(() => write(key)));
  }
}

/** The intents of one screen or operation, kept as long as it is mounted. */
export function useIntentKeys(): IntentKeys {
  const [keys] = useState(() => new IntentKeys());
  return keys;
}
