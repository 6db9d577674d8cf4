import { CallbackScreen } from '@/signin';

export default CallbackScreen;
