import { ShareScreen } from '@/capture';

export default ShareScreen;
