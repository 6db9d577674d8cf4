import * as v from 'valibot';
import { requestData, type AnswerSchema, type ApiClient } from '../core';

export type ShareSubjectType = 'Vocabulary' | 'Phrase' | 'ExerciseSession';

export interface ShareLink {
  url: string;
}

/** A link the learner hands on and opens: a web address, never a script or file one. */
const WEB_ADDRESS = v.pipe(
  v.string(),
  v.check((address) => /^https?:\/\/[^\s/]/i.test(address)),
);

export const SHARE_LINK: AnswerSchema<ShareLink> = v.looseObject({ url: WEB_ADDRESS });

/** Asks the service for a public link to a saved item; the service's error is raised as it came. */
export function createShareLink(client: ApiClient, subjectType: ShareSubjectType, subjectId: string): Promise<ShareLink> {
  return requestData(client, { method: 'POST', path: '/v1/shares', body: { subjectType, subjectId } }, SHARE_LINK);
}
