// The one shared client on the service's origin, with the session refresh step appended.
import { authRefreshMiddleware } from '../auth/refreshMiddleware';
import { SERVICE_URL } from '../../config';
import { createApiClient } from './client';

export const API_URL = SERVICE_URL;

export const apiClient = createApiClient(API_URL);
apiClient.use(authRefreshMiddleware);
