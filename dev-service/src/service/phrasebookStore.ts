// Phrases and dialogues per learner, kept apart from the word bank: plain records, seeded the
// first time a learner asks.
import { seedPhrases, type UserPhrase } from '../fixtures/phrasebook.ts';
import { seedCafeTurns, type Dialogue } from '../fixtures/dialogues.ts';
import type { TestUser } from '../identity/users.ts';
import type { PersistentState } from '../persistence/registry.ts';
import type { LearnerStore } from './learners.ts';

export interface PhrasebookData {
  phrases: UserPhrase[];
  dialogues: Dialogue[];
}

const DAY_MS = 24 * 60 * 60 * 1000;

/** A stored setting as text, or the fallback when it is not text. */
export const textOr = (value: unknown, fallback: string): string => (typeof value === 'string' ? value : fallback);

function seed(profileId: string | undefined, preferences: Record<string, unknown>, now: Date): PhrasebookData {
  if (!profileId) return { phrases: [], dialogues: [] };
  const turns = seedCafeTurns();
  return {
    phrases: seedPhrases(profileId, now),
    dialogues: [
      {
        id: 'dlg-cafe',
        profileId,
        status: 'ready',
        context: 'everyday',
        title: 'At the café',
        targetLanguage: textOr(preferences.targetLanguage, 'en'),
        sourceLanguage: textOr(preferences.nativeLanguage, 'de'),
        turnCount: turns.length,
        heardCount: 0,
        turns,
        createdAt: new Date(now.getTime() - DAY_MS).toISOString(),
      },
    ],
  };
}

type PhrasebookSnapshot = Array<[string, { user: TestUser; data: PhrasebookData }]>;

export class PhrasebookStore implements PersistentState<PhrasebookSnapshot> {
  private readonly byLearner = new Map<string, { user: TestUser; data: PhrasebookData }>();

  constructor(private readonly learners: LearnerStore) {}

  snapshot(): PhrasebookSnapshot {
    return [...this.byLearner];
  }

  restore(state: PhrasebookSnapshot): void {
    this.byLearner.clear();
    for (const [id, entry] of state) this.byLearner.set(id, entry);
  }

  of(user: TestUser): PhrasebookData {
    let entry = this.byLearner.get(user.id);
    if (!entry) {
      const learner = this.learners.of(user);
      entry = { user, data: seed(this.learners.activeProfile(learner)?.id, learner.preferences, new Date()) };
      this.byLearner.set(user.id, entry);
    }
    return entry.data;
  }

  /** A written dialogue and its learner; the ids of written dialogues are unique across learners. */
  ownerOfDialogue(id: string): { user: TestUser; dialogue: Dialogue } | undefined {
    for (const { user, data } of this.byLearner.values()) {
      const dialogue = data.dialogues.find((candidate) => candidate.id === id);
      if (dialogue) return { user, dialogue };
    }
    return undefined;
  }
}
