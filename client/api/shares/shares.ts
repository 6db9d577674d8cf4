import { requestData, type ApiClient } from '../core';

export type ShareSubjectType = 'Vocabulary' | 'Phrase' | 'ExerciseSession';

export interface ShareLink {
  id: string;
  url: string;
}

/** Asks the service for a public link to a saved item; the service's error is raised as it came. */
export function createShareLink(client: ApiClient, subjectType: ShareSubjectType, subjectId: string): Promise<ShareLink> {
  return requestData<ShareLink>(client, { method: 'POST', path: '/v1/shares', body: { subjectType, subjectId } });
}
