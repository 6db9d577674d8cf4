import type { ApiClient } from '../core';
import { createShareLink as createLink } from '../shares';

/** A public link to a practice session of the learner's. */
export async function createShareLink(client: ApiClient, subjectType: 'PracticeSession', subjectId: string): Promise<string> {
  return (await createLink(client, subjectType, subjectId)).url;
}
