import { requestData, type ApiClient } from '../core';
import { SHARE_LINK } from '../shares';

export type ShareSubjectType = 'PracticeSession';

/** A public link to something of the learner's. */
export async function createShareLink(client: ApiClient, subjectType: ShareSubjectType, subjectId: string): Promise<string> {
  const { url } = await requestData(client, { method: 'POST', path: '/v1/shares', body: { subjectType, subjectId } }, SHARE_LINK);
  return url;
}
