import * as v from 'valibot';
import { IntentKeys, requestData, type AnswerSchema, type ApiClient } from '../core';

export type ShareSubjectType = 'Vocabulary' | 'Phrase' | 'ExerciseSession' | 'PracticeSession';

export interface ShareLink {
  url: string;
}

/** A link the learner hands on and opens: a web address, never a script or file one. */
const WEB_ADDRESS = v.pipe(
  v.string(),
  v.check((address) => /^https?:\/\/[^\s/]/i.test(address)),
);

export const SHARE_LINK: AnswerSchema<ShareLink> = v.looseObject({ url: WEB_ADDRESS });

// Outlives the screen that asked: a press after a lost answer, from any screen, names the same link.
const shareIntents = new IntentKeys();

/**
 * Asks the service for a public link to a saved item. A lost answer is sent again under the
 * same key; the service's error is raised as it came.
 */
export function createShareLink(client: ApiClient, subjectType: ShareSubjectType, subjectId: string): Promise<ShareLink> {
  const body = { subjectType, subjectId };
  return shareIntents.runOnce(JSON.stringify(body), (idempotencyKey) =>
    requestData(client, { method: 'POST', path: '/v1/shares', body, idempotencyKey }, SHARE_LINK),
  );
}
